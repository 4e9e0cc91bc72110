// A small C++ lexer, just enough to find string literals: it skips comments (a name mentioned in
// a comment is not a load), character literals and digit separators (so '"' and 1'000 do not
// open a string), reads raw strings, and joins adjacent literals as the compiler does.
#include "tests/assets/asset_refs.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>

namespace assetrefs {

namespace fs = std::filesystem;

namespace {

bool is_ident(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

int newlines(std::string_view s, std::size_t from, std::size_t to) {
  return static_cast<int>(std::count(s.begin() + from, s.begin() + to, '\n'));
}

// Reads a quoted literal whose opening quote is at s[i]; leaves i after the closing quote.
std::string read_quoted(std::string_view s, std::size_t& i, int& line) {
  const char quote = s[i++];
  std::string text;
  while (i < s.size() && s[i] != quote && s[i] != '\n') {
    char c = s[i++];
    if (c == '\\' && i < s.size()) {
      c = s[i++];
      if (c == '\n') {  // a spliced line
        ++line;
        continue;
      }
      if (c == 'n') c = '\n';
      if (c == 't') c = '\t';
    }
    text += c;
  }
  if (i < s.size() && s[i] == quote) ++i;
  return text;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The texture a particle description names, or "" when it names none.
std::string plist_texture(const std::string& plist) {
  const std::string key = "<key>textureFileName</key>";
  std::size_t at = plist.find(key);
  if (at == std::string::npos) return "";
  at = plist.find("<string>", at + key.size());
  if (at == std::string::npos) return "";
  at += 8;
  const std::size_t end = plist.find("</string>", at);
  return end == std::string::npos ? "" : plist.substr(at, end - at);
}

}  // namespace

std::vector<Literal> string_literals(std::string_view s) {
  std::vector<Literal> out;
  bool joinable = false;  // only blanks and comments since the last literal
  int line = 1;
  auto add = [&](std::string text, int at) {
    if (joinable && !out.empty()) {
      out.back().text += text;
    } else {
      out.push_back({std::move(text), at});
    }
    joinable = true;
  };
  std::size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (s.compare(i, 2, "//") == 0) {
      i = std::min(s.find('\n', i), s.size());
    } else if (s.compare(i, 2, "/*") == 0) {
      const std::size_t close = s.find("*/", i + 2);
      const std::size_t end = close == std::string_view::npos ? s.size() : close + 2;
      line += newlines(s, i, end);
      i = end;
    } else if (c == '"') {
      const int at = line;
      add(read_quoted(s, i, line), at);
    } else if (c == '\'') {
      read_quoted(s, i, line);
      joinable = false;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      // A number, digit separators and exponent signs included.
      ++i;
      while (i < s.size() && (is_ident(s[i]) || s[i] == '.' || s[i] == '\'' ||
                              ((s[i] == '+' || s[i] == '-') &&
                               std::string_view("eEpP").find(s[i - 1]) != std::string_view::npos)))
        ++i;
      joinable = false;
    } else if (is_ident(c)) {
      const std::size_t begin = i;
      while (i < s.size() && is_ident(s[i])) ++i;
      const std::string_view word = s.substr(begin, i - begin);
      const bool raw = word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR";
      const std::size_t open = raw && i < s.size() && s[i] == '"' ? s.find('(', i) : s.npos;
      if (open != s.npos) {
        // The closing delimiter: ')', the raw string's own delimiter, then '"'.
        std::string close(1, ')');
        close.append(s.substr(i + 1, open - i - 1)).push_back('"');
        const std::size_t end = std::min(s.find(close, open), s.size());
        const int at = line;
        line += newlines(s, i, end);
        const std::string text(s.substr(open + 1, end - open - 1));
        i = std::min(end + close.size(), s.size());
        joinable = false;  // a raw string never continues an ordinary one here
        add(text, at);
      } else {
        joinable = false;
      }
    } else {
      ++i;
      joinable = false;
    }
  }
  return out;
}

bool names_asset(const std::string& literal) {
  std::string lower(literal);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* ext : {".png", ".mp3", ".plist", ".ttf"}) {
    const std::size_t n = std::char_traits<char>::length(ext);
    if (lower.size() > n && lower.compare(lower.size() - n, n, ext) == 0) return true;
  }
  return false;
}

std::vector<std::string> expand_items(const std::string& literal) {
  int conversions = 0;
  for (std::size_t i = 0; i < literal.size(); ++i) {
    if (literal[i] != '%') continue;
    if (i + 1 < literal.size() && literal[i + 1] == '%') {
      ++i;
      continue;
    }
    // Flags, width and precision, then the conversion itself: only a plain int one can be filled.
    std::size_t j = i + 1;
    while (j < literal.size() && std::string_view("-+ #0").find(literal[j]) != std::string::npos)
      ++j;
    while (j < literal.size() &&
           (std::isdigit(static_cast<unsigned char>(literal[j])) || literal[j] == '.'))
      ++j;
    if (j >= literal.size() || (literal[j] != 'd' && literal[j] != 'i')) return {};
    ++conversions;
    i = j;
  }
  if (conversions == 0) return {literal};
  if (conversions > 1) return {};
  std::vector<std::string> names;
  for (int item = 1; item <= 10; ++item) {
    char name[256];
    std::snprintf(name, sizeof name, literal.c_str(), item);
    names.emplace_back(name);
  }
  return names;
}

Scan scan_sources(const fs::path& root, const std::vector<std::string>& dirs) {
  std::vector<fs::path> files;
  for (const std::string& dir : dirs) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root / dir, ec), end; !ec && it != end;
         it.increment(ec)) {
      const fs::path& p = it->path();
      if (it->is_regular_file() && (p.extension() == ".cpp" || p.extension() == ".h"))
        files.push_back(p);
    }
  }
  std::sort(files.begin(), files.end());
  Scan scan;
  for (const fs::path& file : files) {
    const std::string rel = file.lexically_relative(root).generic_string();
    for (const Literal& lit : string_literals(read_file(file))) {
      if (!names_asset(lit.text)) continue;
      const std::string where = rel + ":" + std::to_string(lit.line);
      const std::vector<std::string> names = expand_items(lit.text);
      if (names.empty()) scan.unexpandable.push_back({lit.text, where});
      for (const std::string& name : names) scan.refs.push_back({name, where});
    }
  }
  return scan;
}

std::vector<std::string> missing_files(const Scan& scan, const fs::path& asset_dir) {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const Ref& ref : scan.refs) {
    std::error_code ec;
    if (fs::is_regular_file(asset_dir / ref.name, ec)) continue;
    std::string line = ref.name + "  (" + ref.where + ")";
    if (seen.insert(line).second) out.push_back(std::move(line));
  }
  return out;
}

std::vector<std::string> orphan_files(const Scan& scan, const fs::path& asset_dir) {
  std::set<std::string> shipped;
  std::ifstream manifest(asset_dir / "manifest.txt");
  for (std::string line; std::getline(manifest, line);) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::size_t end = line.find('\t', tab + 1);
    shipped.insert(line.substr(tab + 1, end == std::string::npos ? end : end - tab - 1));
  }
  std::error_code ec;
  for (fs::directory_iterator it(asset_dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (it->is_regular_file() && names_asset(name)) shipped.insert(name);
  }

  std::set<std::string> used;
  for (const Ref& ref : scan.refs) used.insert(ref.name);
  for (const std::string& name : shipped) {
    if (name.size() > 6 && name.compare(name.size() - 6, 6, ".plist") == 0) {
      const std::string texture = plist_texture(read_file(asset_dir / name));
      if (!texture.empty()) used.insert(texture);
    }
  }
  std::vector<std::string> out;
  for (const std::string& name : shipped) {
    if (!used.count(name)) out.push_back(name);
  }
  return out;
}

}  // namespace assetrefs
