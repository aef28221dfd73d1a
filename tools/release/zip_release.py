"""Packs the release files into one zip under a folder of their own, the same bytes each time:
fixed order and dates, and the Linux program's run bit kept for unzip on Linux.

    python3 tools/release/zip_release.py ZIP FOLDER FILE...
"""
import os
import stat
import sys
import zipfile

# The earliest date a zip can hold; a date of the build would make each build's zip differ.
FIXED_DATE = (1980, 1, 1, 0, 0, 0)


def pack(zip_path, folder, files):
    with zipfile.ZipFile(zip_path, "w") as archive:
        for path in files:
            entry = zipfile.ZipInfo(f"{folder}/{os.path.basename(path)}", FIXED_DATE)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.create_system = 3  # Unix, so that unzip restores the permissions below
            executable = os.stat(path).st_mode & stat.S_IXUSR
            entry.external_attr = (stat.S_IFREG | (0o755 if executable else 0o644)) << 16
            with open(path, "rb") as source:
                archive.writestr(entry, source.read(), compresslevel=9)


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit("usage: zip_release.py ZIP FOLDER FILE...")
    pack(sys.argv[1], sys.argv[2], sys.argv[3:])
