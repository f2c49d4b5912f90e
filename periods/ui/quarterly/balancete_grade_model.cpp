/*
 * Feeds the trial-balance grid from a list of rows in memory and posts what the user types.
 * Carregar fills the list with one group and CarregarAuditor with the auditor read-out; data,
 * flags and valor then work on that list. An edit must pass flags, is parsed in setData and goes
 * to Lancar; on success the list is read again for the group kept in m_grupo. Refusals and errors
 * of a post reach the view through the two callbacks, and setData returns false.
 */
#include "periods/ui/quarterly/balancete_grade_model.h"

#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_ui.h"

#include <QBrush>
#include <QColor>

using namespace Qt::StringLiterals;

TBalanceteGradeModel::TBalanceteGradeModel(QObject *parent) : QAbstractTableModel(parent) {}

void TBalanceteGradeModel::Carregar(TGrupoBalancete grupo)
{
    beginResetModel();
    m_grupo = grupo;
    m_auditor = false;
    m_auditorias.clear();
    m_linhas = BalanceteTrimestral::Carregar(grupo);
    endResetModel();
}

void TBalanceteGradeModel::CarregarAuditor()
{
    beginResetModel();
    m_auditor = true;
    m_auditorias = BalanceteTrimestral::Auditor();
    // m_linhas gets a copy of each row in the same order, so one row number fits both lists;
    // data() relies on that for the last three columns.
    m_linhas.clear();
    for (const TLinhaAuditor &a : m_auditorias)
        m_linhas.append(a.Linha);
    endResetModel();
}

int TBalanceteGradeModel::LinhaDaConta(const QString &conta) const
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas.at(i).Conta == conta)
            return i;
    return -1;
}

int TBalanceteGradeModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : Linhas(); }

int TBalanceteGradeModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : cColunas; }

// The list follows the Coluna enum position by position, so a new column needs an entry in both.
// The view ties its grid columns to these names. A number outside the list gives an empty string.
QString TBalanceteGradeModel::NomeCampo(int coluna)
{
    static const QStringList nomes = {u"ImageEdit"_s,
                                      u"QuantDigitos"_s,
                                      u"id_conta"_s,
                                      u"descricao"_s,
                                      u"saldo_anterior"_s,
                                      u"debito"_s,
                                      u"credito"_s,
                                      u"saldo_final"_s,
                                      u"Modalidade"_s,
                                      u"Cobertura"_s,
                                      u"Segmentacao"_s};
    return nomes.value(coluna);
}

TKVCurrency TBalanceteGradeModel::valor(int row, int coluna) const
{
    const TLinhaBalancete &l = m_linhas.at(row);
    switch (coluna) {
    case cSaldoAnterior:
        return l.SaldoAnterior;
    case cDebito:
        return l.Debito;
    case cCredito:
        return l.Credito;
    default:
        // Meant for the four amount columns; any other number would also get the final balance.
        return l.SaldoFinal;
    }
}

QVariant TBalanceteGradeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= Linhas())
        return QVariant();
    const TLinhaBalancete &l = m_linhas.at(index.row());
    const int c = index.column();
    const bool valorColuna = c >= cSaldoAnterior && c <= cSaldoFinal;
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (c) {
        case cImageEdit:
            return BalanceteTrimestral::ImageEdit(l.Conta);
        case cQuantDigitos:
            return l.QuantDigitos();
        case cConta:
            return l.Conta;
        case cDescricao:
            return l.Descricao;
        case cModalidade:
            return m_auditor ? m_auditorias.at(index.row()).Modalidade : QString();
        case cCobertura:
            return m_auditor ? m_auditorias.at(index.row()).Cobertura : QString();
        case cSegmentacao:
            return m_auditor ? m_auditorias.at(index.row()).Segmentacao : QString();
        default:
            return role == Qt::EditRole ? valor(index.row(), c).ToString(2, false) : valor(index.row(), c).ToString(2);
        }
    }
    if (role == Qt::TextAlignmentRole && (valorColuna || c == cQuantDigitos))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    // The final balance is left out because it takes no input. The colour asks CorDeLancamento
    // while flags asks ImageEdit and the mode, so a change in which accounts take values concerns
    // both places.
    if (role == Qt::BackgroundRole && c >= cSaldoAnterior && c <= cCredito &&
        BalanceteTrimestral::CorDeLancamento(l.Conta))
        return QBrush(TKVColors::FieldAcceptValueGrid());
    if (role == Qt::ForegroundRole && valorColuna && valor(index.row(), c) < TKVCurrency())
        return QBrush(Qt::red);
    return QVariant();
}

QVariant TBalanceteGradeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (role == KVGridRoles::FieldNameRole || role == Qt::DisplayRole)
        return NomeCampo(section);
    return QVariant();
}

Qt::ItemFlags TBalanceteGradeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int c = index.column();
    // Auditor rows never take input; otherwise the three input columns are open where ImageEdit
    // gives something other than -1.
    if (!m_auditor && c >= cSaldoAnterior && c <= cCredito &&
        BalanceteTrimestral::ImageEdit(m_linhas.at(index.row()).Conta) != -1)
        f |= Qt::ItemIsEditable;
    return f;
}

// An empty result means there is nothing to object to: the cell takes no input, the text is blank,
// or it parses as an amount. setData applies the same parse test, so both agree on which texts are
// refused.
QString TBalanceteGradeModel::RecusaDoTexto(const QModelIndex &index, const QString &texto) const
{
    TKVCurrency digitado;
    if (!(flags(index) & Qt::ItemIsEditable) || texto.trimmed().isEmpty() || TKVCurrency::TryParse(texto, digitado))
        return QString();
    return TKVCurrency::TypedTextError(texto);
}

bool TBalanceteGradeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // Called while the grid commits its editor: a message box now would let the grid free
    // the editor under itself, so the message waits until the grid is done.
    const auto mostrarDepois = [this](const std::function<void(const QString &)> &mostrar, const QString &texto) {
        // The queued call holds its own copies of the callback and the text, because it runs after
        // setData has returned. With this model as its context, Qt drops the call if the model is
        // deleted first.
        if (mostrar)
            QMetaObject::invokeMethod(
                this, [mostrar, texto] { mostrar(texto); }, Qt::QueuedConnection);
    };
    TKVCurrency digitado;
    const QString texto = value.toString().trimmed();
    // Blank text passes and posts the value digitado starts with, the same default that data()
    // compares with to find negative amounts.
    if (!texto.isEmpty() && !TKVCurrency::TryParse(texto, digitado)) {
        mostrarDepois(MostrarRecusa, TKVCurrency::TypedTextError(texto));
        return false;
    }
    const TLinhaBalancete l = m_linhas.at(index.row());
    // The post takes all three amounts, so the two not edited go along unchanged: with 100, 20 and
    // 30 in the row and 150 typed under debit, Lancar gets 100, 150 and 30.
    TKVCurrency sa = l.SaldoAnterior, d = l.Debito, c = l.Credito;
    (index.column() == cSaldoAnterior ? sa : index.column() == cDebito ? d : c) = digitado;
    try {
        const QString recusa = BalanceteTrimestral::Lancar(l.Conta, sa, d, c);
        if (!recusa.isEmpty()) {
            mostrarDepois(MostrarRecusa, recusa);
            return false;
        }
    } catch (const std::exception &e) {
        mostrarDepois(MostrarErro, QString::fromUtf8(e.what()));
        return false;
    }
    // The roll-up changed the synthetic rows: every row is read again.
    const QList<TLinhaBalancete> novas = BalanceteTrimestral::Carregar(m_grupo);
    // With the same number of rows it is enough to announce changed data, and the grid keeps its
    // current cell; a reset, needed when the count differs, makes Qt views drop it.
    if (novas.size() == m_linhas.size()) {
        m_linhas = novas;
        Q_EMIT dataChanged(this->index(0, 0), this->index(Linhas() - 1, cColunas - 1));
    } else {
        beginResetModel();
        m_linhas = novas;
        endResetModel();
    }
    return true;
}
