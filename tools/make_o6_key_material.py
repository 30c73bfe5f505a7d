#!/usr/bin/env python3
"""Writes engine/vfs_o6/o6_key_material.cpp: the key material of the O6
folder-file ciphers (two XOR tables and two key texts).

The material only obfuscates the content of encrypted folder files; it is not
a secret and gives no protection against anyone who has the program. It was
generated once with this script and committed; the committed file is what
counts (files written with one set of values can only be read with the same
values). Run it again only to make a new, incompatible set:

    python3 tools/make_o6_key_material.py [seed] > engine/vfs_o6/o6_key_material.cpp

A program can replace the built-in material at run time with the setting
"o6keyfile" (see engine/vfs_o6/crypt_key_material.h).
"""

import sys

MASK = (1 << 64) - 1
# Key texts use characters that need no escaping in a C++ string literal.
ALPHABET = ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
            "!#%&()*+,-.:;<=>@[]^_{|}~")


class SplitMix64:
    def __init__(self, seed):
        self.state = seed & MASK

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        return z ^ (z >> 31)

    def byte(self):
        return self.next() & 0xFF


def table(rng, name, size):
    data = [rng.byte() for _ in range(size)]
    lines = ["alignas(16) const unsigned char %s[%d] = {" % (name, size)]
    for i in range(0, size, 16):
        lines.append("    " + ", ".join("0x%02x" % b for b in data[i:i + 16]) + ",")
    lines.append("};")
    return "\n".join(lines)


def key_text(rng, name, length):
    text = "".join(ALPHABET[rng.next() % len(ALPHABET)] for _ in range(length))
    return 'const char %s[%d] = "%s";' % (name, length + 1, text)


def main():
    seed = int(sys.argv[1], 0) if len(sys.argv) > 1 else 0x4F36435259505431
    rng = SplitMix64(seed)
    parts = [
        "// Generated once by tools/make_o6_key_material.py (seed 0x%X); do not edit." % seed,
        "// Key material of the O6 folder-file ciphers: obfuscation, not secrecy.",
        "// clang-format off",
        "",
        '#include "vfs_o6/crypt_key_material.h"',
        "",
        "namespace VFS::O6_KEYS {",
        "",
        table(rng, "kTable64K", 65536),
        "",
        table(rng, "kTable128K", 131072),
        "",
        key_text(rng, "kKeyText70", 70),
        key_text(rng, "kKeyText75", 75),
        "",
        "}  // namespace VFS::O6_KEYS",
        "",
    ]
    sys.stdout.write("\n".join(parts))


if __name__ == "__main__":
    main()
