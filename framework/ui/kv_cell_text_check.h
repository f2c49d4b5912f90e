#pragma once
// What a grid model says about a text typed into one of its cells before anything is
// stored. The grid's delegate asks it (through the proxy models in between) when the
// user confirms the cell: a refused text leaves the editor open on the cell with the
// text as typed and the reason shown, and the model is not touched.
#include <QModelIndex>
#include <QString>

class IKVCellTextCheck {
public:
    virtual ~IKVCellTextCheck() = default;
    // Empty when the text may be stored in the cell at index (of this model); else the
    // message for the user.
    virtual QString RecusaDoTexto(const QModelIndex &index, const QString &texto) const = 0;
};
