// Packs the staged assets for the page: one package a screen, in the order and with the files
// that glamberly-packages prints (PLAN: "SCREEN<TAB>FILE" lines), then one more with every staged
// file no screen declares (the music among them). Beside each package that brings pictures, its
// dense package brings their twins drawn at twice the size (STAGE-DIR/2x), under "2x/NAME",
// for the screens that show more than 1.25 device pixels a design point. A package is written
// into the site as parts of at most 512 KiB, SITE/NAME.N.data (a dense one's NAME-2x.N.data);
// the .data files of earlier builds leave. MANIFEST gets the list the page's loader reads
// (packages.js): each package with its dense one, or null.
//
//   node package-assets.mjs PLAN STAGE-DIR SITE-DIR MANIFEST
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const PART_BYTES = 512 * 1024;
const UNDECLARED = 'more';

const [planFile, stage, site, manifest] = process.argv.slice(2);
if (!manifest) {
  console.error('usage: node package-assets.mjs PLAN STAGE-DIR SITE-DIR MANIFEST');
  process.exit(2);
}

const DENSE = '2x';

const filesIn = (dir) =>
  existsSync(dir)
    ? readdirSync(dir, { withFileTypes: true })
        .filter((e) => e.isFile())
        .map((e) => e.name)
        .sort()
    : [];
const staged = filesIn(stage);
const twins = new Set(filesIn(join(stage, DENSE)));
const packages = new Map();
const packed = new Set();
for (const line of readFileSync(planFile, 'utf8').split('\n')) {
  if (!line) continue;
  const [screen, file] = line.split('\t');
  if (!file || packed.has(file)) throw new Error(`${planFile}: bad line "${line}"`);
  // A declared file the generator did not make is left out: the game reports it missing.
  if (!staged.includes(file)) continue;
  if (!packages.has(screen)) packages.set(screen, []);
  packages.get(screen).push(file);
  packed.add(file);
}
const undeclared = staged.filter((f) => !packed.has(f));
if (undeclared.length) packages.set(UNDECLARED, undeclared);

mkdirSync(site, { recursive: true });
for (const old of readdirSync(site).filter((f) => f.endsWith('.data'))) rmSync(join(site, old));
// The package `name` of `files` (names in the stage folder), written as its parts.
function pack(name, files) {
  const contents = files.map((f) => readFileSync(join(stage, f)));
  const bytes = Buffer.concat(contents);
  const parts = [];
  for (let at = 0, n = 0; at < bytes.length; at += PART_BYTES, ++n) {
    const part = `${name}.${n}.data`;
    writeFileSync(join(site, part), bytes.subarray(at, at + PART_BYTES));
    parts.push(part);
  }
  let offset = 0;
  const entries = files.map((f, i) => {
    const entry = [f, offset, contents[i].length];
    offset += contents[i].length;
    return entry;
  });
  return { name, size: bytes.length, parts, files: entries };
}

const list = [];
for (const [name, files] of packages) {
  const dense = files.filter((f) => twins.has(f)).map((f) => `${DENSE}/${f}`);
  list.push({ ...pack(name, files), dense: dense.length ? pack(`${name}-${DENSE}`, dense) : null });
}
writeFileSync(
  manifest,
  '// Written by package-assets.mjs: the asset packages in download order.\n' +
    `var glamberlyPackages = ${JSON.stringify(list)};\n`,
);
