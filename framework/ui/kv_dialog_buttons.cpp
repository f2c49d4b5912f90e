/*
 * Builds the OK and Cancelar row and returns pointers to its parts. The widgets belong to their Qt
 * parents, from the dialog down, so the caller deletes none of them.
 */
#include "framework/ui/kv_dialog_buttons.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

TKVLinhaBotoes CriarLinhaBotoes(QWidget *dialogo, int larguraMinimaOK)
{
    TKVLinhaBotoes r;
    r.linha = new QWidget(dialogo);
    r.linha->setFixedHeight(33);
    auto *row = new QHBoxLayout(r.linha);
    row->setContentsMargins(0, 0, 8, 0);
    row->addStretch(1);
    r.direita = new QWidget(r.linha);
    r.direita->setObjectName(QStringLiteral("pnRight"));
    r.direita->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    auto *buttons = new QHBoxLayout(r.direita);
    buttons->setContentsMargins(0, 4, 0, 4);
    buttons->addStretch(1);
    r.ok = new QPushButton(QStringLiteral("&OK"), r.direita);
    r.ok->setObjectName(QStringLiteral("btnOK"));
    r.ok->setMinimumSize(larguraMinimaOK, 25);
    r.cancelar = new QPushButton(QStringLiteral("&Cancelar"), r.direita);
    r.cancelar->setObjectName(QStringLiteral("btnCancel"));
    r.cancelar->setMinimumSize(71, 25);
    for (QPushButton *b : {r.ok, r.cancelar}) {
        // Push buttons inside a dialog are auto-default unless told otherwise, and would then take
        // Enter for themselves.
        b->setAutoDefault(false);
        b->setDefault(false);
        buttons->addWidget(b);
    }
    row->addWidget(r.direita);
    return r;
}
