# Shared by tools/run and tools/test: configure (once) and build into build/.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Paths inside the checkout hash the same from any build folder.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
# Each unit's lookup hashes the precompiled header it includes (over 130 MB);
# remembering file hashes by inode makes a cache hit cost milliseconds, not
# seconds.
export CCACHE_INODECACHE="${CCACHE_INODECACHE:-true}"
# Line tables only: full debug info made the build folder several gigabytes,
# more than a crowded disk could hold; backtraces and gdb still name lines.
flags="-O2 -g1 -DNDEBUG"
if [[ ! -f build/build.ninja ]] || ! grep -qx "CMAKE_CXX_FLAGS_RELWITHDEBINFO:STRING=$flags" build/CMakeCache.txt; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags"
fi
cmake --build build -j "$(nproc)"
