/*
 * Translates between Qt's table model calls and the row, value and look functions that derived
 * models supply. Rows exist for the grid only once Atualizar has taken a snapshot of their keys,
 * so it has to run after the quadro loads. An edit passes through the text check, then setData,
 * then Gravar, and ends in another Atualizar that shows what the quadro now holds. Cells are
 * read-only unless a derived class overrides Editavel.
 */
#include "financial/ui/quadro_grade_model.h"

#include "financial/valor_digitado.h"
#include "framework/system/kv_exception.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_ui.h"

#include <QBrush>
#include <QFont>

TQuadroGradeModel::TQuadroGradeModel(QObject *parent) : QAbstractTableModel(parent) {}

void TQuadroGradeModel::SetColunas(std::vector<TColuna> colunas)
{
    // Changing the columns alters the table's shape, so views must drop their indexes through a
    // reset.
    beginResetModel();
    m_colunas = std::move(colunas);
    endResetModel();
}

// Compares the new keys with the last snapshot, order included. Keys A, B followed by A, B only
// repaint, which leaves selection and scrolling alone, while A, B followed by A, C reset the
// model. An empty list also resets, because dataChanged would otherwise need a last row of -1.
void TQuadroGradeModel::Atualizar()
{
    QStringList chaves;
    for (int i = 0; i < Linhas(); ++i)
        chaves << ChaveDaLinha(i);
    if (chaves != m_chaves || chaves.isEmpty()) {
        beginResetModel();
        m_chaves = chaves;
        endResetModel();
    } else if (columnCount() > 0) {
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

// Counts the snapshot and not Linhas(), so the size seen by views changes only inside a reset.
int TQuadroGradeModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_chaves.size());
}

int TQuadroGradeModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_colunas.size());
}

const TQuadroGradeModel::TColuna *TQuadroGradeModel::coluna(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return nullptr;
    return &m_colunas[static_cast<size_t>(index.column())];
}

QVariant TQuadroGradeModel::data(const QModelIndex &index, int role) const
{
    const TColuna *c = coluna(index);
    if (!c)
        return QVariant();
    const int linha = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        if (!c->monetaria)
            return Texto(linha, c->campo);
        const std::optional<TKVCurrency> v = Valor(linha, c->campo);
        // A missing amount shows as an empty cell, distinct from a stored zero.
        if (!v)
            return QString();
        // The grid's currency columns format the plain decimal text; the editor starts
        // from the amount as the user types it.
        return role == Qt::DisplayRole ? v->ToDecimalText(2) : v->ToString(2, false);
    }
    case Qt::BackgroundRole: {
        const TQuadroAparencia a = Aparencia(linha, c->campo);
        // Total is tested before input, so a cell flagged as both gets the total colour.
        if (a.total)
            return QBrush(TKVColors::Total());
        if (a.entrada)
            return QBrush(TKVColors::FieldAcceptValueGrid());
        return QVariant();
    }
    case Qt::FontRole: {
        if (!Aparencia(linha, c->campo).total)
            return QVariant();
        QFont f;
        f.setBold(true);
        return f;
    }
    case Qt::ForegroundRole:
        return Aparencia(linha, c->campo).negativo ? QVariant(QBrush(Qt::red)) : QVariant();
    default:
        return QVariant();
    }
}

QVariant TQuadroGradeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const TColuna &c = m_colunas[static_cast<size_t>(section)];
    if (role == KVGridRoles::FieldNameRole)
        return c.campo;
    if (role == Qt::DisplayRole)
        return c.caption;
    if (role == KVGridRoles::FieldTypeRole)
        return c.monetaria ? QStringLiteral("Float") : QStringLiteral("String");
    return QVariant();
}

bool TQuadroGradeModel::Editavel(int, const QString &) const { return false; }

void TQuadroGradeModel::Gravar(int, const QString &, const QString &) {}

QString TQuadroGradeModel::RecusaDoValor(int, const QString &campo, const QString &texto) const
{
    for (const TColuna &c : m_colunas)
        if (c.campo == campo && c.monetaria) {
            try {
                // Called only for its exception; the amount read is discarded here, and Gravar
                // receives the original text.
                ValorDigitado::Ler(texto);
            } catch (const EKVError &e) {
                return e.message();
            }
            break;
        }
    return QString();
}

QString TQuadroGradeModel::RecusaDoTexto(const QModelIndex &index, const QString &texto) const
{
    const TColuna *c = coluna(index);
    // A cell that takes no input has nothing to refuse, so the answer is the same empty text as
    // for a valid value.
    if (!c || !Editavel(index.row(), c->campo))
        return QString();
    return RecusaDoValor(index.row(), c->campo, texto);
}

Qt::ItemFlags TQuadroGradeModel::flags(const QModelIndex &index) const
{
    const TColuna *c = coluna(index);
    if (!c)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (Editavel(index.row(), c->campo))
        f |= Qt::ItemIsEditable;
    return f;
}

// Returns true even when Gravar throws: the edit counts as handled, Atualizar brings back the
// stored value and the failure travels by signal. False means that nothing was attempted.
bool TQuadroGradeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const TColuna *c = coluna(index);
    if (!c || role != Qt::EditRole || !Editavel(index.row(), c->campo))
        return false;
    // An unchanged amount is not saved again.
    if (value.toString().trimmed() == data(index, Qt::EditRole).toString())
        return false;
    try {
        Gravar(index.row(), c->campo, value.toString());
    } catch (const std::exception &e) {
        // Queued so that the signal leaves after the current edit call has returned. The text is
        // copied into the lambda because the exception is gone by then, and a model destroyed in
        // the meantime drops the call.
        QMetaObject::invokeMethod(
            this,
            [this, mensagem = QString::fromUtf8(e.what())] { Q_EMIT FalhaAoGravar(mensagem); },
            Qt::QueuedConnection);
    }
    Atualizar();
    return true;
}
