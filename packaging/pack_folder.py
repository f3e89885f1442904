#!/usr/bin/env python3
"""Packs the files below FOLDER into the archive OUT, a ZIP (OUT ends in .zip) or a gzipped tar
(.tar.gz), the same bytes from the same files whoever packs them, under any umask and locale:
entries in the order of their names (below PREFIX/, if given), each dated SOURCE_DATE_EPOCH
(seconds since 1970, UTC), mode 0755 where the file is executable and 0644 otherwise, and no
owner, extra field or comment. A ZIP gets no entries for directories; a tar gets one for each
(0755), before what it holds, as tar needs to make them.

Usage: SOURCE_DATE_EPOCH=N pack_folder.py OUT FOLDER [PREFIX]"""
import gzip
import io
import os
import sys
import tarfile
import time
import zipfile


def file_names(folder):
    """The files below folder, as relative names with "/", in the order of their bytes."""
    return sorted(os.path.relpath(os.path.join(root, name), folder).replace(os.sep, "/")
                  for root, _, files in os.walk(folder) for name in files)


def mode_of(path):
    return 0o755 if os.stat(path).st_mode & 0o111 else 0o644


def write_zip(out, folder, names, prefix, epoch):
    # A ZIP holds local times without a zone, from 1980 on: the UTC time is written as it is.
    when = max(time.gmtime(epoch)[:6], (1980, 1, 1, 0, 0, 0))
    with zipfile.ZipFile(out, "w") as archive:
        for name in names:
            path = os.path.join(folder, name)
            entry = zipfile.ZipInfo(prefix + name, date_time=when)
            entry.create_system = 3  # Unix, so that the mode below is read
            entry.external_attr = (0o100000 | mode_of(path)) << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as source:
                archive.writestr(entry, source.read(), compresslevel=9)


def write_tar(out, folder, names, prefix, epoch):
    def entry(name, kind, mode, size=0):
        info = tarfile.TarInfo(prefix + name)
        info.type, info.mode, info.size, info.mtime = kind, mode, size, epoch
        info.uid = info.gid = 0
        info.uname = info.gname = ""
        return info

    folders = sorted({name.rsplit("/", i)[0] for name in names for i in range(1, name.count("/") + 1)})
    if prefix:
        folders = [""] + folders
    entries = [(name, None) for name in folders] + [(name, name) for name in names]
    entries.sort(key=lambda item: item[0])
    raw = io.BytesIO()
    # No file name and time in the gzip header: the bytes depend on the entries alone.
    with gzip.GzipFile(filename="", mode="wb", fileobj=raw, compresslevel=9, mtime=0) as packed:
        with tarfile.open(fileobj=packed, mode="w", format=tarfile.GNU_FORMAT) as archive:
            for name, file in entries:
                if file is None:  # (tarfile ends a directory's name with "/")
                    archive.addfile(entry(name, tarfile.DIRTYPE, 0o755))
                    continue
                path = os.path.join(folder, file)
                with open(path, "rb") as source:
                    archive.addfile(entry(name, tarfile.REGTYPE, mode_of(path),
                                          os.path.getsize(path)), source)
    with open(out, "wb") as f:
        f.write(raw.getvalue())


def main():
    if len(sys.argv) not in (3, 4) or "SOURCE_DATE_EPOCH" not in os.environ:
        sys.exit(__doc__)
    out, folder = sys.argv[1], sys.argv[2]
    prefix = sys.argv[3] + "/" if len(sys.argv) == 4 else ""
    epoch = int(os.environ["SOURCE_DATE_EPOCH"])
    names = file_names(folder)
    if not names:
        sys.exit(f"pack_folder.py: no file below {folder}")
    if out.endswith(".zip"):
        write_zip(out, folder, names, prefix, epoch)
    elif out.endswith(".tar.gz"):
        write_tar(out, folder, names, prefix, epoch)
    else:
        sys.exit(f"pack_folder.py: {out} is neither a .zip nor a .tar.gz")


if __name__ == "__main__":
    main()
