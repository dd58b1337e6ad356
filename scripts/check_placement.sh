#!/usr/bin/env bash
# A database file is put in place by one function only, data::Platzieren (src/data/placement.h):
# no other code of the program copies, renames, links or removes a file, since the file may be a
# database another connection uses, with a journal beside it. The platform layer's own file
# helpers (src/platform/) are what that function builds on; test support, the generators and
# bench/ lie outside src/ and are not looked at. A call that copies a file that is never a
# database says so on its line or the line before, with the marker "placement: no database"
# and why.
set -euo pipefail
cd "$(dirname "$0")/.."
pattern='(sys::)?(SafeCopy|SafeReplace|CopyFile|CopyFolderTree|DeleteFile)\(|(fs|std::filesystem)::(rename|remove|remove_all|copy|copy_file|create_hard_link|create_symlink)\(|(^|[^A-Za-z_:.])(std::)?(rename|unlink|remove|link)\(|QFile::(copy|rename|remove)\(|QDir\(\)\.(remove|rename)\('
bad=0
while IFS= read -r hit; do
  case "$hit" in
    src/platform/*) continue ;;
    src/data/placement.cpp:* | src/data/placement.h:*) continue ;;
    *"placement: no database"*) continue ;;
  esac
  file=${hit%%:*}
  line=${hit#*:}
  line=${line%%:*}
  if [ "$line" -gt 1 ] && sed -n "$((line - 1))p" "$file" | grep -q "placement: no database"; then continue; fi
  # Comments are no calls.
  code=${hit#*:*:}
  [[ "$code" =~ ^[[:space:]]*// ]] && continue
  echo "a file is copied, renamed or removed outside data::Platzieren: $hit" >&2
  bad=1
done < <(grep -rnE "$pattern" src --include='*.cpp' --include='*.h' || true)
exit $bad
