"""Reads a Windows program file (PE) from the outside: its sections and its resources.

    from pe import PortableExecutable
    exe = PortableExecutable("pastrel.exe")
    exe.section_names()                 # [".text", ".data", ..., ".debug_info", ...]
    exe.symbol_count                    # entries of the COFF symbol table (0 when stripped)
    exe.resources()                     # {(type, name, language): bytes}; a type or name is an
                                        # int (RT_ICON is 3) or a str ("IDI_ICON1")
    exe.icon_groups()                   # {name: [(width, height, bit count, image bytes), ...]}
    exe.version_info()                  # (file version, product version, {string: value})
    exe.manifest()                      # the manifest's text, or None
"""
import struct

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24


class PortableExecutable:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        d = self.data
        if d[:2] != b"MZ":
            raise ValueError("%s: not a program file" % path)
        pe = struct.unpack_from("<I", d, 0x3C)[0]
        if d[pe:pe + 4] != b"PE\0\0":
            raise ValueError("%s: no PE header" % path)
        _, sections, _, symbols, symbol_count, optional_size, _ = struct.unpack_from("<HHIIIHH", d, pe + 4)
        optional = pe + 24
        magic = struct.unpack_from("<H", d, optional)[0]
        directories = optional + (112 if magic == 0x20B else 96)
        self.resource_rva, self.resource_size = struct.unpack_from("<II", d, directories + 2 * 8)
        # Names longer than eight characters stand in the COFF string table after the symbols.
        strings = symbols + 18 * symbol_count
        self.symbol_count = symbol_count
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            raw_name, vsize, rva, raw_size, raw_offset = struct.unpack_from("<8sIIII", d, table + 40 * i)
            name = raw_name.rstrip(b"\0").decode("latin-1")
            if name.startswith("/") and symbols:
                start = strings + int(name[1:])
                name = d[start:d.index(b"\0", start)].decode("latin-1")
            self.sections.append((name, rva, vsize, raw_offset, raw_size))

    def section_names(self):
        return [s[0] for s in self.sections]

    def _at(self, rva):
        for _, start, vsize, raw_offset, raw_size in self.sections:
            if start <= rva < start + max(vsize, raw_size):
                return raw_offset + rva - start
        raise ValueError("address %#x is in no section" % rva)

    def resources(self):
        if not self.resource_rva:
            return {}
        base = self._at(self.resource_rva)
        d = self.data

        def entries(offset):
            named, numbered = struct.unpack_from("<HH", d, base + offset + 12)
            for i in range(named + numbered):
                key, value = struct.unpack_from("<II", d, base + offset + 16 + 8 * i)
                if key & 0x80000000:
                    at = base + (key & 0x7FFFFFFF)
                    length = struct.unpack_from("<H", d, at)[0]
                    key = d[at + 2:at + 2 + 2 * length].decode("utf-16-le")
                yield key, value

        found = {}
        for kind, names in entries(0):
            for name, languages in entries(names & 0x7FFFFFFF):
                for language, leaf in entries(languages & 0x7FFFFFFF):
                    rva, size = struct.unpack_from("<II", d, base + leaf)
                    start = self._at(rva)
                    found[(kind, name, language)] = d[start:start + size]
        return found

    def icon_groups(self):
        res = self.resources()
        icons = {name: data for (kind, name, _), data in res.items() if kind == RT_ICON}
        groups = {}
        for (kind, name, _), data in res.items():
            if kind != RT_GROUP_ICON:
                continue
            _, _, count = struct.unpack_from("<HHH", data, 0)
            images = []
            for i in range(count):
                width, height, _, _, _, bits, _, number = struct.unpack_from("<BBBBHHIH", data, 6 + 14 * i)
                images.append((width or 256, height or 256, bits, icons.get(number)))
            groups[name] = images
        return groups

    def version_info(self):
        blobs = [data for (kind, _, _), data in self.resources().items() if kind == RT_VERSION]
        if not blobs:
            return None
        data = blobs[0]

        def block(offset):
            """(key, value bytes, children offsets, end) of the block at offset."""
            length, value_length, text = struct.unpack_from("<HHH", data, offset)
            end = offset + length
            key_end = offset + 6
            while data[key_end:key_end + 2] != b"\0\0":
                key_end += 2
            key = data[offset + 6:key_end].decode("utf-16-le")
            value_start = (key_end + 2 + 3) & ~3
            value_size = value_length * 2 if text else value_length
            value = data[value_start:value_start + value_size]
            child = (value_start + value_size + 3) & ~3
            children = []
            while child < end:
                children.append(child)
                child = (child + struct.unpack_from("<H", data, child)[0] + 3) & ~3
            return key, value, children, end

        key, fixed, children, _ = block(0)
        if key != "VS_VERSION_INFO" or struct.unpack_from("<I", fixed, 0)[0] != 0xFEEF04BD:
            raise ValueError("no fixed version information")
        ms, ls, pms, pls = struct.unpack_from("<IIII", fixed, 8)

        def four(high, low):
            return (high >> 16, high & 0xFFFF, low >> 16, low & 0xFFFF)

        strings = {}
        for child in children:
            name, _, tables, _ = block(child)
            if name != "StringFileInfo":
                continue
            for table in tables:
                for entry in block(table)[2]:
                    k, v, _, _ = block(entry)
                    strings[k] = v.decode("utf-16-le").rstrip("\0")
        return four(ms, ls), four(pms, pls), strings

    def manifest(self):
        blobs = [data for (kind, name, _), data in self.resources().items() if kind == RT_MANIFEST and name == 1]
        return blobs[0].decode("utf-8") if blobs else None
