#!/usr/bin/python3
"""A real program's window showing one number, which changes with every line written to a FIFO.

  shown_number.py term FIFO                 inside a terminal: the number alone, cursor hidden
  shown_number.py gtk FIFO X Y CSS          a GTK 3 label styled by CSS (font, colours)
  shown_number.py qt FIFO X Y FAMILY PT     a Qt 6 QLabel in the default colours (and font if FAMILY is empty)
"""
import os
import sys
import threading


def lines(fifo):
    # Opened for writing too, so the FIFO never reads as ended between two writers.
    with os.fdopen(os.open(fifo, os.O_RDWR), "r") as stream:
        for line in stream:
            yield line.strip()


def term(fifo):
    out = sys.stdout
    out.write("\033[?25l")
    for number in lines(fifo):
        if number == "quit":
            break
        out.write("\033[2J\033[H " + number)
        out.flush()


def gtk(fifo, x, y, css):
    import gi

    gi.require_version("Gtk", "3.0")
    from gi.repository import GLib, Gtk, Gdk

    provider = Gtk.CssProvider()
    provider.load_from_data(("label, window { %s }" % css).encode())
    Gtk.StyleContext.add_provider_for_screen(Gdk.Screen.get_default(), provider,
                                             Gtk.STYLE_PROVIDER_PRIORITY_APPLICATION)
    window = Gtk.Window(title="shown-number gtk")
    label = Gtk.Label(label="")
    label.set_margin_start(24)
    label.set_margin_end(24)
    label.set_margin_top(12)
    label.set_margin_bottom(12)
    window.add(label)
    window.move(int(x), int(y))
    window.connect("destroy", Gtk.main_quit)

    def follow():
        for number in lines(fifo):
            if number == "quit":
                GLib.idle_add(Gtk.main_quit)
                return
            GLib.idle_add(label.set_text, number)

    threading.Thread(target=follow, daemon=True).start()
    window.show_all()
    Gtk.main()


def qt(fifo, x, y, family, points):
    from PyQt6.QtCore import QObject, pyqtSignal
    from PyQt6.QtGui import QFont
    from PyQt6.QtWidgets import QApplication, QLabel

    app = QApplication(sys.argv[:1])

    class Feed(QObject):
        number = pyqtSignal(str)

    label = QLabel("")
    label.setWindowTitle("shown-number qt")
    if family:
        label.setFont(QFont(family, int(points)))
    label.setContentsMargins(24, 12, 24, 12)
    label.setMinimumWidth(label.fontMetrics().horizontalAdvance("88888888") + 48)
    feed = Feed()
    feed.number.connect(lambda n: app.quit() if n == "quit" else label.setText(n))

    def follow():
        for number in lines(fifo):
            feed.number.emit(number)

    threading.Thread(target=follow, daemon=True).start()
    label.move(int(x), int(y))
    label.show()
    app.exec()


if __name__ == "__main__":
    {"term": term, "gtk": gtk, "qt": qt}[sys.argv[1]](*sys.argv[2:])
