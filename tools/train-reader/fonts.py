"""The font families the reader is trained and evaluated on, from Debian's font packages."""
import glob
import os

TT = "/usr/share/fonts/truetype"
OT = "/usr/share/fonts/opentype"
X11 = "/usr/share/fonts/X11"

# family -> glob patterns of its files (styles)
FAMILIES = {
    "DejaVu Sans": [f"{TT}/dejavu/DejaVuSans.ttf", f"{TT}/dejavu/DejaVuSans-Bold*.ttf", f"{TT}/dejavu/DejaVuSans-Oblique.ttf",
                    f"{TT}/dejavu/DejaVuSansCondensed*.ttf", f"{TT}/dejavu/DejaVuSans-ExtraLight.ttf"],
    "DejaVu Sans Mono": [f"{TT}/dejavu/DejaVuSansMono*.ttf"],
    "DejaVu Serif": [f"{TT}/dejavu/DejaVuSerif*.ttf"],
    "Liberation Sans": [f"{TT}/liberation2/LiberationSans-*.ttf", f"{TT}/liberation/LiberationSansNarrow-*.ttf"],
    "Liberation Serif": [f"{TT}/liberation2/LiberationSerif-*.ttf"],
    "Liberation Mono": [f"{TT}/liberation2/LiberationMono-*.ttf"],
    "Noto Sans": [f"{TT}/noto/NotoSans-*.ttf"],
    "Noto Serif": [f"{TT}/noto/NotoSerif-*.ttf"],
    "Noto Mono": [f"{TT}/noto/NotoMono-Regular.ttf"],
    "FreeFont": [f"{TT}/freefont/Free*.ttf"],
    "IPA": [f"{TT}/../opentype/ipafont-gothic/*.ttf", f"{OT}/ipafont-mincho/*.ttf"],
    "Roboto": [f"{TT}/roboto/unhinted/RobotoTTF/Roboto-*.ttf", f"{TT}/roboto/unhinted/RobotoCondensed-*.ttf"],
    "Open Sans": [f"{TT}/open-sans/*.ttf"],
    "Terminus": [f"{TT}/terminus/*.ttf", f"{X11}/misc/ter-u*[nb]_iso-8859-1.pcf.gz"],
    "DSEG7": [f"{TT}/dseg/DSEG7*.ttf"],
    "DSEG14": [f"{TT}/dseg/DSEG14*.ttf"],
    "URW Nimbus": [f"{OT}/urw-base35/Nimbus*.otf"],
    "URW Classic": [f"{OT}/urw-base35/C059-*.otf", f"{OT}/urw-base35/P052-*.otf", f"{OT}/urw-base35/URWBookman-*.otf",
                    f"{OT}/urw-base35/URWGothic-*.otf"],
    "Inconsolata": [f"{TT}/inconsolata/*.otf"],
    "Cantarell": [f"{OT}/cantarell/*.otf"],
    "Fira Code": [f"{TT}/firacode/*.ttf"],
    "Hack": [f"{TT}/hack/*.ttf"],
    "Carlito": [f"{TT}/crosextra/Carlito-*.ttf"],
    "JetBrains Mono": [f"{TT}/jetbrains-mono/*.ttf"],
    "Libertine": [f"{OT}/linux-libertine/LinLibertine_R*.otf", f"{OT}/linux-libertine/LinBiolinum_R*.otf"],
    "Gentium": [f"{TT}/gentium/*.ttf"],
    "Anonymous Pro": [f"{TT}/anonymous-pro/*.ttf"],
    "Comic Neue": [f"{OT}/comic-neue/*.otf"],
    "Croscore": [f"{TT}/croscore/*.ttf"],
    "X misc-fixed": [f"{X11}/misc/{n}.pcf.gz" for n in
                     ("5x8", "6x9", "6x10", "6x12", "6x13", "6x13B", "7x13", "7x13B", "7x14", "7x14B", "8x13", "8x13B",
                      "8x16", "9x15", "9x15B", "9x18", "9x18B", "10x20", "12x24")],
    "X adobe bitmap": [f"{X11}/{d}/{n}*-ISO8859-1.pcf.gz" for d in ("75dpi", "100dpi")
                       for n in ("courR", "courB", "helvR", "helvB", "timR", "timB", "ncenR", "ncenB")],
    "X lucida bitmap": [f"{X11}/{d}/{n}*-ISO8859-1.pcf.gz" for d in ("75dpi", "100dpi")
                        for n in ("luRS", "luBS", "lutRS", "lutBS", "lubR", "lubB")],
    # Held out of training altogether, to show generalisation.
    "Lato": [f"{TT}/lato/Lato-*.ttf"],
    "Caladea": [f"{TT}/crosextra/Caladea-*.ttf"],
    "Oxygen": [f"{TT}/oxygen/*.ttf"],
    # Seven-segment digits drawn as separate polygons with gaps (not a font file).
    "Drawn segments": ["drawn:gap", "drawn:slant"],
}

HELD_OUT = ("Lato", "Caladea", "Oxygen")


# Slanted text styles overlap their neighbours' columns, which screens showing numbers rarely
# use; slanted seven-segment digits stay in.
SLANTED = ("Italic", "Oblique", "BdIta", "-I.", "_I.", "_RI.", "_RBI.", "_RZI.", "AltI", " I.ttf", " BI.ttf",
           "BO08", "BO10", "BO12", "BO14", "BO18", "BO24", "BI08", "BI10", "BI12", "BI14", "BI18", "BI24")


def slanted(path):
    name = os.path.basename(path)
    return "DSEG" not in name and any(mark in name for mark in SLANTED)


def font_files(family):
    files = []
    for pattern in FAMILIES[family]:
        if pattern.startswith("drawn:"):
            files.append(pattern)
            continue
        found = sorted(glob.glob(pattern))
        files.extend(f for f in found if os.path.getsize(f) > 0 and not slanted(f))
    return files


def catalogue(held_out):
    """family -> files, for the training families (held_out=False) or the left-out ones."""
    return {f: font_files(f) for f in FAMILIES if (f in HELD_OUT) == held_out and font_files(f)}
