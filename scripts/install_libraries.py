#!/usr/bin/env python3
# Set-up step: puts the default profile, material and standard-loading libraries into the base
# folder when they are not there yet (an existing library file is never replaced).
#   python3 scripts/install_libraries.py [base folder]
import os
import re
import shutil
import sys

FILES = ("OswPrNL.xml", "OswMtNL.xml", "OswLdNL.xml")


def config_dir():
    env = os.environ.get("QUENDAL_CONFIG_DIR")
    if env:
        return env
    xdg = os.environ.get("XDG_CONFIG_HOME") or os.path.join(os.path.expanduser("~"), ".config")
    return os.path.join(xdg, "Quendal")


def registry_value(ini_name):
    """The text value BasisDirectory under Software\\Quendal\\Settings of one registry file."""
    path = os.path.join(config_dir(), ini_name)
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except OSError:
        return ""
    section = ""
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("[") and line.endswith("]"):
            section = line[1:-1]
            continue
        m = re.match(r"(.*?)\s*=\s*(.*)$", line)
        if not m:
            continue
        key = (section + "/" + m.group(1)).replace("\\", "/").lower()
        if key.endswith("software/quendal/settings/basisdirectory"):
            value = m.group(2)
            if len(value) >= 2 and value[0] == value[-1] == '"':
                value = value[1:-1]
            return value[2:] if value.startswith("s:") else ""
    return ""


def base_folder():
    """The per-user folder, else the machine folder, kept when it exists; else the default."""
    chosen = registry_value("user.ini") or registry_value("machine.ini")
    chosen = chosen.replace("\\", "/")
    if chosen and os.path.isdir(chosen):
        return chosen
    public = os.environ.get("PUBLIC") or os.environ.get("ALLUSERSPROFILE") or os.path.expanduser("~")
    return os.path.join(public.replace("\\", "/"), "Documents", "Ostra", "Basis")


def main():
    src = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "library")
    dst = sys.argv[1] if len(sys.argv) > 1 else base_folder()
    os.makedirs(dst, exist_ok=True)
    for name in FILES:
        target = os.path.join(dst, name)
        if not os.path.exists(target):
            shutil.copyfile(os.path.join(src, name), target)
            print(f"Installed {target}")


if __name__ == "__main__":
    main()
