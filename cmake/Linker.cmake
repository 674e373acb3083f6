# LLVM's linker (Debian `lld`, scripts/install-deps installs it) links the programs and test
# programs several times faster than the default one; without it the default one links.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld KORVANE_LINKER_LLD)
if(KORVANE_LINKER_LLD)
  add_link_options(-fuse-ld=lld)
endif()
