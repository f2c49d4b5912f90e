/*
 * Feeds a 2018 co-responsibility table to the grid: one description column plus one amount column
 * for each name in the table's Colunas. Carregar reads the rows for a fixed operator and quarter,
 * and the overrides answer the base model from those rows. TContrapCorresp2018DAL decides which
 * rows are titles, which cells take input and which show an account instead of an amount. Gravar
 * saves one cell and reads the rows again.
 */
#include "financial/ui/coresponsibility/contrap2018_grade_model.h"

#include "financial/valor_digitado.h"
#include "framework/ui/kv_ui.h"

#include <QBrush>

using namespace Qt::StringLiterals;

namespace {

const QString kCampoDescricao2018 = u"descricao"_s;

} // namespace

// The table is kept by reference, so it must outlive the model; operator and quarter are copied.
TContrap2018GradeModel::TContrap2018GradeModel(const TContrap2018Tabela &tabela,
                                               const QString &operadora,
                                               const QString &trimestre,
                                               QObject *parent)
    : TQuadroGradeModel(parent), m_tabela(tabela), m_operadora(operadora), m_trimestre(trimestre)
{
    std::vector<TColuna> colunas{{kCampoDescricao2018, u"Descrição"_s, false}};
    for (const QString &c : tabela.Colunas)
        colunas.push_back({c, c, true});
    SetColunas(std::move(colunas));
}

void TContrap2018GradeModel::Carregar()
{
    m_linhas = TContrapCorresp2018DAL().Linhas(m_tabela, m_operadora, m_trimestre);
}

int TContrap2018GradeModel::indiceDaColuna(const QString &campo) const
{
    // Gives the position in Colunas, which is also the position in a row's Valores: the third name
    // gives 2 and so Valores[2]. A field that is not an amount, such as the description, gives -1.
    return static_cast<int>(m_tabela.Colunas.indexOf(campo));
}

int TContrap2018GradeModel::Linhas() const { return static_cast<int>(m_linhas.size()); }

QString TContrap2018GradeModel::ChaveDaLinha(int i) const { return linha(i).Conta; }

QString TContrap2018GradeModel::Texto(int i, const QString &) const { return linha(i).Descricao; }

std::optional<TKVCurrency> TContrap2018GradeModel::Valor(int i, const QString &campo) const
{
    const int c = indiceDaColuna(campo);
    if (c < 0)
        return std::nullopt;
    return linha(i).Valores[size_t(c)];
}

TQuadroAparencia TContrap2018GradeModel::Aparencia(int i, const QString &campo) const
{
    const bool valor = campo != kCampoDescricao2018;
    if (TContrapCorresp2018DAL::LinhaDeTitulo(linha(i).Conta))
        return {false, valor, false};
    const std::optional<TKVCurrency> v = Valor(i, campo);
    // The last flag marks an amount below zero: -5.00 sets it, while 0.00 and the description,
    // which has no value, do not.
    return {valor, false, v && *v < TKVCurrency()};
}

QVariant TContrap2018GradeModel::data(const QModelIndex &index, int role) const
{
    // Checked before linha(), because QList::at() requires an index within the list.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return QVariant();
    const TContrap2018Linha &l = linha(index.row());
    const QString &campo = Colunas()[size_t(index.column())].campo;
    // Where the DAL names an account for this cell, that text replaces the amount for display and
    // editing; other roles carry on below.
    const QString conta = TContrapCorresp2018DAL::ContaContabilizada(m_tabela, l.Conta, campo);
    if (!conta.isEmpty() && (role == Qt::DisplayRole || role == Qt::EditRole))
        return conta;
    const bool titulo = TContrapCorresp2018DAL::LinhaDeTitulo(l.Conta);
    if (titulo && role == Qt::FontRole) {
        QFont f;
        f.setBold(true);
        return f;
    }
    // The zeros of the plan headers and of the cells that take no glosa stay unseen.
    const bool cabecalho = titulo && l.Conta != u"7"_s && l.Conta != u"8"_s && campo != kCampoDescricao2018;
    const bool glosaFechada = !titulo && campo != kCampoDescricao2018 &&
                              !TContrapCorresp2018DAL::Editavel(m_tabela, l.Conta, l.Movimentacao, campo);
    // Text and background get the same colour in closed value cells, which hides the figure.
    // Titles "7" and "8" are left out of cabecalho, so their amounts keep the base model's colour.
    if (role == Qt::ForegroundRole && (cabecalho || glosaFechada))
        return QBrush(TKVColors::Total());
    if (role == Qt::BackgroundRole && glosaFechada)
        return QBrush(TKVColors::Total());
    return TQuadroGradeModel::data(index, role);
}

bool TContrap2018GradeModel::Editavel(int i, const QString &campo) const
{
    return TContrapCorresp2018DAL::Editavel(m_tabela, linha(i).Conta, linha(i).Movimentacao, campo);
}

void TContrap2018GradeModel::Gravar(int i, const QString &campo, const QString &texto)
{
    TContrapCorresp2018DAL().Gravar(
        m_tabela, m_operadora, m_trimestre, linha(i).Conta, campo, ValorDigitado::Ler(texto));
    // Shows what was stored instead of the typed text. It replaces m_linhas, so a reference
    // obtained from linha() must not be used after this call.
    Carregar();
}
