#!/usr/bin/env python3
"""Recomputes the epilogue hash of a filing from the parsed file: the MD5 of the
Windows-1252 bytes of the texts of every leaf element before ans:epilogo/ans:hash,
in document order. Prints the computed hash, then the one the file holds."""
import hashlib
import sys

from lxml import etree


def local(element):
    return etree.QName(element).localname


def main(path):
    root = etree.parse(path).getroot()
    texts = []
    held = ""
    for element in root.iter(tag=etree.Element):
        parent = element.getparent()
        if local(element) == "hash" and parent is not None and local(parent) == "epilogo":
            held = element.text or ""
            break
        if len(element) == 0:
            texts.append(element.text or "")
    print(hashlib.md5("".join(texts).encode("cp1252")).hexdigest())
    print(held)


if __name__ == "__main__":
    main(sys.argv[1])
