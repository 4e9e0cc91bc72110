// The game's assets, fetched as packages: `glamberlyPackages` (written by the build,
// package-assets.mjs) lists them in the order the game reaches its screens, each with its parts
// (files of the site, none over 512 KiB) and the files it brings as [name, offset, size] in the
// parts joined. The first, the main menu's, is fetched as soon as this script runs, beside the
// wasm, and the game starts once it is in the file system under /assets. The others follow one
// after another once the game runs; each tells the game when it has arrived
// (_glamberly_package_arrived). Until then its files are pending (`glamberlyPending`, asked by
// web_assets.cpp). A failed fetch is tried again after a pause, for as long as the page is open:
// a phone's network comes and goes.
//
// A package's dense one (its pictures' twins at twice the size, under /assets/2x) is fetched only
// once the game has said that its screen shows more than 1.25 device pixels a design point
// (glamberlyWantDense, from web_assets.cpp): then its files are pending too, and each dense
// package follows the package of the screen after its own, so that the next screen can be
// played before the one on show turns sharp. A screen of 1x pictures fetches none.
var glamberlyPending = new Set();
glamberlyPackages.forEach(function (p) {
  p.files.forEach(function (f) {
    glamberlyPending.add(f[0]);
  });
});

var glamberlyRetrySeconds = 2;

// A part by its name in the build; a page that publishes the site's files under other names
// (content-hashed, say) maps them in Module.locateFile.
function glamberlyFetch(part) {
  var url = Module['locateFile'] ? Module['locateFile'](part, '') : part;
  return fetch(url).then(function (response) {
    if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
    return response.arrayBuffer();
  });
}

// The package's bytes, its parts joined; fetched again until every part has come.
function glamberlyFetchPackage(p) {
  return Promise.all(p.parts.map(glamberlyFetch)).then(
    function (parts) {
      var bytes = new Uint8Array(p.size);
      var at = 0;
      parts.forEach(function (part) {
        bytes.set(new Uint8Array(part), at);
        at += part.byteLength;
      });
      if (at !== p.size) throw new Error(p.name + ': ' + at + ' bytes, ' + p.size + ' expected');
      return bytes;
    },
  ).catch(function (error) {
    console.warn('package ' + p.name + ' not fetched (' + error.message + '); trying again');
    return new Promise(function (ok) {
      setTimeout(ok, 1000 * glamberlyRetrySeconds);
    }).then(function () {
      return glamberlyFetchPackage(p);
    });
  });
}

function glamberlyStore(p, bytes) {
  p.files.forEach(function (f) {
    FS.writeFile('/assets/' + f[0], bytes.subarray(f[1], f[1] + f[2]));
    glamberlyPending.delete(f[0]);
  });
}

// The first package's pictures, decoded by the browser as soon as the package has come, while
// the game's code is still on its way: `glamberlyDecoded` maps the game's file name to its
// straight RGBA pixels, which the game takes (web_assets.cpp); a picture the browser cannot
// decode here is left to the game's own decoder.
var glamberlyDecoded = new Map();

function glamberlyDecodeAhead(p, bytes) {
  if (typeof createImageBitmap != 'function' || typeof OffscreenCanvas != 'function') {
    return Promise.resolve();
  }
  var pictures = p.files.filter(function (f) {
    return /\.png$/.test(f[0]);
  });
  return Promise.all(
    pictures.map(function (f) {
      var blob = new Blob([bytes.subarray(f[1], f[1] + f[2])], { type: 'image/png' });
      return createImageBitmap(blob, { premultiplyAlpha: 'none', colorSpaceConversion: 'none' })
        .then(function (bitmap) {
          var canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
          var context = canvas.getContext('2d', { willReadFrequently: true });
          context.drawImage(bitmap, 0, 0);
          var pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
          glamberlyDecoded.set(f[0], {
            width: bitmap.width,
            height: bitmap.height,
            data: pixels,
          });
          bitmap.close();
        })
        .catch(function () {});
    }),
  );
}

var glamberlyFirstPackage = glamberlyFetchPackage(glamberlyPackages[0]).then(function (bytes) {
  return glamberlyDecodeAhead(glamberlyPackages[0], bytes).then(function () {
    return bytes;
  });
});

Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir('/assets');
  FS.mkdir('/assets/2x');
  addRunDependency('glamberly-first-package');
  var first = glamberlyPackages[0];
  if (Module['setStatus']) Module['setStatus']('Downloading data... (0/' + first.size + ')');
  glamberlyFirstPackage.then(function (bytes) {
    glamberlyStore(first, bytes);
    if (Module['setStatus']) {
      Module['setStatus']('Downloading data... (' + first.size + '/' + first.size + ')');
    }
    removeRunDependency('glamberly-first-package');
  });
});

// The rest once the game runs, so that they never hold up the main menu, one at a time: the
// screens' packages in order, and when wanted their dense ones, each behind the next screen's.
// Whenever the last wanted has come, the page's Module.onPackagesArrived hears it (a page that
// keeps the site for offline play can fetch the files then, without taking the network from the
// packages).
var glamberlyRest = { started: false, busy: false, next: 1, nextDense: 0, dense: false };

function glamberlyNextPackage() {
  var all = glamberlyPackages;
  var rest = glamberlyRest;
  while (rest.nextDense < all.length && !all[rest.nextDense].dense) ++rest.nextDense;
  var dense = rest.dense && rest.nextDense < all.length;
  if (dense && rest.nextDense < rest.next - 1) return all[rest.nextDense++].dense;
  if (rest.next < all.length) return all[rest.next++];
  return dense ? all[rest.nextDense++].dense : null;
}

function glamberlyFetchRest() {
  if (!glamberlyRest.started || glamberlyRest.busy) return;
  var p = glamberlyNextPackage();
  if (!p) {
    if (Module['onPackagesArrived']) Module['onPackagesArrived']();
    return;
  }
  glamberlyRest.busy = true;
  glamberlyFetchPackage(p).then(function (bytes) {
    glamberlyStore(p, bytes);
    Module['_glamberly_package_arrived']();
    glamberlyRest.busy = false;
    glamberlyFetchRest();
  });
}

// The screen shows the dense pictures: their packages are wanted from now on (the game says so
// every frame; only the first call counts).
function glamberlyWantDense() {
  if (glamberlyRest.dense) return;
  glamberlyRest.dense = true;
  glamberlyPackages.forEach(function (p) {
    (p.dense ? p.dense.files : []).forEach(function (f) {
      glamberlyPending.add(f[0]);
    });
  });
  glamberlyFetchRest();
}

Module['postRun'] = [].concat(Module['postRun'] || [], function () {
  glamberlyRest.started = true;
  glamberlyFetchRest();
});
