#!/usr/bin/env python3
"""Rewrites the Debian package DEB, as cpack made it, so that its bytes depend on its files'
names and contents alone, not on the umask, file system or user it was made with:
  - every member of its archives owned by root (0/0), a folder 0755, a file 0755 where it is
    executable and 0644 otherwise; no time later than SOURCE_DATE_EPOCH, where that is set;
  - Installed-Size worked as dpkg-gencontrol works it, in KiB: each file's size rounded up,
    and 1 for each folder (cpack counts the sizes that the file system gives its folders);
  - the archives gzipped afresh, with no time or name in their headers.
The files themselves, and every other field, stay as they are.

Usage: [SOURCE_DATE_EPOCH=N] deb_normalize.py DEB"""
import gzip
import io
import math
import os
import re
import sys
import tarfile

AR_MAGIC = b"!<arch>\n"


def read_ar(data):
    """The members of an ar archive: [(name, time, bytes)]."""
    if not data.startswith(AR_MAGIC):
        raise ValueError("not an ar archive")
    members, at = [], len(AR_MAGIC)
    while at < len(data):
        header = data[at:at + 60]
        if len(header) < 60 or header[58:60] != b"`\n":
            raise ValueError(f"a damaged ar member header at byte {at}")
        name = header[:16].decode("ascii").rstrip(" ")
        when = int(header[16:28].decode("ascii"))
        size = int(header[48:58].decode("ascii"))
        members.append((name, when, data[at + 60:at + 60 + size]))
        at += 60 + size + (size & 1)
    return members


def write_ar(members):
    out = [AR_MAGIC]
    for name, when, body in members:
        header = f"{name:<16}{when:<12}{0:<6}{0:<6}{0o100644:<8o}{len(body):<10}".encode("ascii")
        out += [header, b"`\n", body, b"\n" if len(body) & 1 else b""]
    return b"".join(out)


def normal_mode(member):
    if member.isdir() or member.mode & 0o111:
        return 0o755
    return 0o644


def rewrite_tar(packed, epoch, edit=None):
    """The gzipped tar `packed` with its members normalised; edit(name, bytes) may change a
    file's bytes. Returns (the new gzipped tar, the members)."""
    members = []
    raw = io.BytesIO()
    with tarfile.open(fileobj=io.BytesIO(packed), mode="r:gz") as source, \
         gzip.GzipFile(filename="", mode="wb", fileobj=raw, compresslevel=9, mtime=0) as target, \
         tarfile.open(fileobj=target, mode="w", format=tarfile.GNU_FORMAT) as archive:
        for member in source.getmembers():
            body = source.extractfile(member).read() if member.isfile() else None
            if body is not None and edit:
                body = edit(member.name, body)
                member.size = len(body)
            member.mode = normal_mode(member) if not member.issym() else 0o777
            member.uid = member.gid = 0
            member.uname = member.gname = "root"
            if epoch is not None:
                member.mtime = min(member.mtime, epoch)
            archive.addfile(member, io.BytesIO(body) if body is not None else None)
            members.append(member)
    return raw.getvalue(), members


def installed_size(members):
    """dpkg-gencontrol's Installed-Size of the files below the package's root, which is a
    folder too (cpack's archive has no member for it)."""
    size = 0 if any(member.name in (".", "./") for member in members) else 1
    for member in members:
        if member.isfile():
            size += math.ceil(member.size / 1024)
        elif member.issym():
            size += math.ceil(len(member.linkname.encode()) / 1024)
        elif not member.islnk():  # (a hard link's file is counted at its first name)
            size += 1
    return size


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    path = sys.argv[1]
    epoch = int(os.environ["SOURCE_DATE_EPOCH"]) if "SOURCE_DATE_EPOCH" in os.environ else None
    with open(path, "rb") as f:
        archive = read_ar(f.read())
    order = [name for name, _, _ in archive]
    members = {name: body for name, _, body in archive}
    times = {name: when if epoch is None else min(when, epoch) for name, when, _ in archive}
    data_name = next((name for name in order if name.startswith("data.tar")), None)
    control_name = next((name for name in order if name.startswith("control.tar")), None)
    if not (data_name == "data.tar.gz" and control_name == "control.tar.gz"):
        sys.exit(f"deb_normalize.py: {path} holds {order}, not gzipped control and data archives")

    members[data_name], files = rewrite_tar(members[data_name], epoch)
    size = installed_size(files)

    def with_size(name, body):
        if os.path.basename(name) != "control":
            return body
        text, count = re.subn(rb"(?m)^Installed-Size: *\d+$", b"Installed-Size: %d" % size, body)
        if count != 1:
            sys.exit(f"deb_normalize.py: {path}: no Installed-Size line in the control file")
        return text

    members[control_name], _ = rewrite_tar(members[control_name], epoch, with_size)
    with open(path, "wb") as f:
        f.write(write_ar([(name, times[name], members[name]) for name in order]))


if __name__ == "__main__":
    main()
