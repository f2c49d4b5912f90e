#pragma once
// The bottom row that both dialog bases end with: 33 pixels high, OK and Cancelar
// right-aligned in their own panel, neither a default button (Enter and Esc belong to
// the form's keyboard rules).
class QPushButton;
class QWidget;

struct TKVLinhaBotoes {
    QWidget *linha = nullptr;        // the whole row
    QWidget *direita = nullptr;      // the buttons' panel ("pnRight"), where dialogs add theirs
    QPushButton *ok = nullptr;       // "btnOK"
    QPushButton *cancelar = nullptr; // "btnCancel"
};

// Builds the row as a child of the dialog; the caller puts it in its layout.
TKVLinhaBotoes CriarLinhaBotoes(QWidget *dialogo, int larguraMinimaOK);
