// The shared library as the program sees it: every function of the C
// interface can be found by name, and nothing else is exported.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// Holds the shared library to one list of names from both sides. One test loads it and looks up
// each listed name through the dynamic loader; the other parses the ELF file's own symbol table
// and collects what the list lacks. A change to the interface therefore needs the same change
// here: a listed name that is gone fails the first test, an unlisted export the second.
const std::vector<std::string> kExports = {
    "init_iount", "init_namwr", "init_lbhandle", "init_model", "parvex4_5", "select_k",
    "set_params", "get_params", "getdatar", "setup_data", "setnew_fname", "check_init",
    "check_data", "get_scfactors", "put_scfactors", "set_lowhi", "get_lowhi", "set_istat",
    "set_isrms", "set_fflag", "setfit", "moments", "set_sig2mw", "save_dev", "pc_plot",
    "put_plotlist", "oktoplot", "set_saveplot", "setscplot", "change_var_off", "set_units",
    "mom_graph", "con_graph", "tkrnd2"};

const std::string kLibrary = std::string(TOLV_BIN_DIR) + "/libtolvcalc.so";

// Defined global symbols of an ELF shared object's dynamic symbol table.
std::set<std::string> defined_dynamic_symbols(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::set<std::string> names;
  if (bytes.size() < sizeof(Elf64_Ehdr)) return names;
  const auto* eh = reinterpret_cast<const Elf64_Ehdr*>(bytes.data());
  const auto* sections = reinterpret_cast<const Elf64_Shdr*>(bytes.data() + eh->e_shoff);
  for (int i = 0; i < eh->e_shnum; ++i) {
    if (sections[i].sh_type != SHT_DYNSYM) continue;
    // For a dynamic symbol table, sh_link is the index of the section holding its names, and
    // st_name is an offset into that section.
    const Elf64_Shdr& strtab = sections[sections[i].sh_link];
    const auto* syms = reinterpret_cast<const Elf64_Sym*>(bytes.data() + sections[i].sh_offset);
    const std::size_t count = sections[i].sh_size / sizeof(Elf64_Sym);
    for (std::size_t k = 0; k < count; ++k) {
      const Elf64_Sym& s = syms[k];
      const int bind = ELF64_ST_BIND(s.st_info);
      // Undefined entries are imports from other libraries, and local ones cannot be linked
      // against, so neither counts as an export.
      if (s.st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK)) continue;
      names.insert(bytes.data() + strtab.sh_offset + s.st_name);
    }
  }
  return names;
}

TEST(ExportedSurface, EveryInterfaceFunctionIsFoundByName) {
  void* lib = dlopen(kLibrary.c_str(), RTLD_NOW | RTLD_LOCAL);
  // Stops here because glibc takes a null handle as RTLD_DEFAULT, and dlsym would then search the
  // test program instead.
  ASSERT_NE(lib, nullptr) << dlerror();
  for (const std::string& name : kExports) EXPECT_NE(dlsym(lib, name.c_str()), nullptr) << name;
  dlclose(lib);
}

TEST(ExportedSurface, NothingButTheInterfaceIsExported) {
  const std::set<std::string> symbols = defined_dynamic_symbols(kLibrary);
  // A file that cannot be read gives an empty set, with which the loop below would pass having
  // checked nothing.
  ASSERT_FALSE(symbols.empty());
  std::vector<std::string> extra;
  for (const std::string& s : symbols)
    if (std::find(kExports.begin(), kExports.end(), s) == kExports.end()) extra.push_back(s);
  EXPECT_TRUE(extra.empty()) << "first unexpected export: " << (extra.empty() ? "" : extra.front());
}

}  // namespace
