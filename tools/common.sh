# Shared set-up of the play and test scripts: sourced, not run.
# Leaves the shell in the repository root with the packages installed, JOBS set and ccache
# pointed at the repository's own cache.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
tools/bootstrap.sh
JOBS="$(nproc 2>/dev/null || echo 2)"
export CCACHE_DIR="${CCACHE_DIR:-$PWD/.ccache}"
