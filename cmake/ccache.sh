#!/bin/sh
# Compiler launcher: ccache with the source tree as its base directory, so the paths in a cache
# key are relative and a fresh clone in another folder hits what an earlier build stored.
# Settings already in the environment win. Usage: ccache.sh CCACHE SOURCE_DIR COMPILER ARGS...
ccache=$1
source_dir=$2
shift 2
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$source_dir}"
# Debug information names the build folder; without this every clone would miss the cache.
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
# Lets ccache serve files compiled with a precompiled header.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
exec "$ccache" "$@"
