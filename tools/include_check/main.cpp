// include_check --src DIR --module FOLDER [--allow PREFIX]... [--engine-libraries] --stamp FILE SOURCE...
// Fails the build when a module's file includes a header of a module it may not use, naming the
// file and line. Quoted includes are read from DIR (the src folder) or beside the including file;
// a PREFIX is a folder ("core") or one file ("minigames/cashier/tutorial_hand.h"). Without
// --engine-libraries, the libraries only the engine may see are refused as well.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Headers of the libraries that stay behind the engine's own headers.
constexpr std::array kEngineLibraries = {
    "SDL",          "GL/",           "GLES",         "EGL/",   "epoxy/", "btBulletCollisionCommon.h",
    "btBulletDynamicsCommon.h",      "BulletCollision/",       "BulletDynamics/", "LinearMath/",
    "Recast",       "Detour",        "DetourCrowd",  "curl/",  "httplib.h", "imgui",
};

struct Options {
  fs::path src;
  std::string module;
  std::vector<std::string> allowed;
  bool engineLibraries = false;
  fs::path stamp;
  std::vector<fs::path> files;
};

struct Include {
  std::string name;
  bool quoted;
};

std::optional<Options> ParseArgs(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--src" && hasValue) {
      o.src = fs::weakly_canonical(argv[++i]);
    } else if (a == "--module" && hasValue) {
      o.module = argv[++i];
    } else if (a == "--allow" && hasValue) {
      o.allowed.emplace_back(argv[++i]);
    } else if (a == "--stamp" && hasValue) {
      o.stamp = argv[++i];
    } else if (a == "--engine-libraries") {
      o.engineLibraries = true;
    } else if (a.starts_with("--")) {
      std::fprintf(stderr, "include_check: unknown or incomplete option %s\n", argv[i]);
      return std::nullopt;
    } else {
      o.files.emplace_back(argv[i]);
    }
  }
  if (o.src.empty() || o.module.empty()) {
    std::fprintf(stderr, "include_check: --src and --module are required\n");
    return std::nullopt;
  }
  return o;
}

// The header named by an #include line, or nothing for any other line.
std::optional<Include> IncludeOf(std::string_view line) {
  const auto first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos || line[first] != '#') return std::nullopt;
  line.remove_prefix(first + 1);
  line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
  if (!line.starts_with("include")) return std::nullopt;
  line.remove_prefix(7);
  line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
  if (line.empty() || (line[0] != '"' && line[0] != '<')) return std::nullopt;
  const char close = line[0] == '"' ? '"' : '>';
  const auto end = line.find(close, 1);
  if (end == std::string_view::npos) return std::nullopt;
  return Include{std::string(line.substr(1, end - 1)), close == '"'};
}

bool IsHeader(const std::string& prefix) { return prefix.ends_with(".h") || prefix.ends_with(".hpp"); }

bool Covers(const std::string& prefix, const std::string& path) {
  return IsHeader(prefix) ? path == prefix : path.starts_with(prefix + "/");
}

// The include as a path under src/, or nothing when it is no header of this tree. Looked up as the
// preprocessor does for quotes (beside the file, then src/); a missing header still counts as the
// tree's when its first folder is one of src/.
std::optional<std::string> TreePath(const Options& o, const fs::path& file, const Include& inc) {
  if (!inc.quoted) return std::nullopt;
  for (const fs::path& base : {fs::absolute(file).parent_path(), o.src}) {
    const fs::path candidate = fs::weakly_canonical(base / inc.name);
    if (!fs::exists(candidate)) continue;
    const fs::path rel = candidate.lexically_relative(o.src);
    if (rel.empty() || *rel.begin() == "..") return std::nullopt;
    return rel.generic_string();
  }
  const fs::path name = fs::path(inc.name).lexically_normal();
  if (!name.has_parent_path() || !fs::is_directory(o.src / *name.begin())) return std::nullopt;
  return name.generic_string();
}

std::string AllowedList(const Options& o) {
  std::string list = o.module + "/";
  for (const std::string& a : o.allowed) list += ", " + a + (IsHeader(a) ? "" : "/");
  return list;
}

// Prints each refused include of one file; returns how many there were.
int CheckFile(const Options& o, const fs::path& file) {
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "%s: error: cannot be read\n", file.c_str());
    return 1;
  }
  const std::string shown = fs::absolute(file).lexically_relative(o.src.parent_path()).generic_string();
  int refused = 0, lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    const auto inc = IncludeOf(line);
    if (!inc) continue;
    if (const auto path = TreePath(o, file, *inc)) {
      if (Covers(o.module, *path)) continue;
      bool ok = false;
      for (const std::string& a : o.allowed) ok = ok || Covers(a, *path);
      if (ok) continue;
      std::fprintf(stderr, "%s:%d: error: %s may not include \"%s\"; it may include %s\n", shown.c_str(), lineNo,
                   o.module.c_str(), inc->name.c_str(), AllowedList(o).c_str());
      ++refused;
    } else if (!o.engineLibraries) {
      for (std::string_view lib : kEngineLibraries) {
        if (!inc->name.starts_with(lib)) continue;
        std::fprintf(stderr, "%s:%d: error: only the engine includes %s; go through an engine header\n",
                     shown.c_str(), lineNo, inc->name.c_str());
        ++refused;
        break;
      }
    }
  }
  return refused;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = ParseArgs(argc, argv);
  if (!options) return 2;
  int refused = 0;
  for (const fs::path& f : options->files) refused += CheckFile(*options, f);
  if (refused > 0) return 1;
  if (!options->stamp.empty()) std::ofstream(options->stamp).put('\n');
  return 0;
}
