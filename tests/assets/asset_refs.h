// The asset names a game source tree can load, read from its C++ sources: every string literal
// that ends in an asset extension, with item patterns ("Dress_Use_(0%d).png") expanded for the
// items 1 to 10. Used to check the generated asset folder against what the code asks for.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace assetrefs {

struct Literal {
  std::string text;  // escapes decoded; adjacent literals joined, as the compiler joins them
  int line = 0;      // line of the first piece
};

// The string literals of one C++ source, in order; comments and character literals skipped.
std::vector<Literal> string_literals(std::string_view source);

// True when the literal ends in .png, .mp3, .plist or .ttf (any case).
bool names_asset(const std::string& literal);

// The file names a literal stands for: itself, or, when it holds one integer conversion (%d,
// %02d, ...), the names for items 1 to 10. Empty when it holds any other conversion or more than
// one, which a scan cannot fill in.
std::vector<std::string> expand_items(const std::string& literal);

struct Ref {
  std::string name;
  std::string where;  // "spa/tools.cpp:27", relative to the scanned root
};

struct Scan {
  std::vector<Ref> refs;
  std::vector<Ref> unexpandable;  // asset literals whose conversions cannot take an item number
};

// Every asset name the *.cpp and *.h files under root/dir, for each of dirs, can load.
Scan scan_sources(const std::filesystem::path& root, const std::vector<std::string>& dirs);

// The names the scan found that asset_dir lacks, one "name  (where)" line each.
std::vector<std::string> missing_files(const Scan& scan, const std::filesystem::path& asset_dir);

// The files asset_dir ships (the names in its manifest.txt and every file there with an asset
// extension) that no scanned source loads and no shipped particle description names as its
// texture. The licences and the manifest carry no asset extension and are never orphans.
std::vector<std::string> orphan_files(const Scan& scan, const std::filesystem::path& asset_dir);

}  // namespace assetrefs
