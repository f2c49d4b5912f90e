/*
 * Serves a grid from rows cached in m_linhas: Carregar picks a range of first digits, the edition
 * object reads it, and the cell methods look values up by column name. A typed amount passes
 * through Gravar, which hands the account with its opening, debit and credit to the edition and
 * reads the range again, as one entry can change parent rows too. The range stays in m_primeiro
 * and m_ultimo until the next Carregar, so reloads cover the same group.
 */
#include "monthly/ui/balance/balancete_mensal_grade_model.h"

#include "framework/system/kv_exception.h"

using namespace Qt::StringLiterals;

namespace {

// The pointer looks into e and lasts no longer than it does; text columns and saldo names not
// listed here give nullptr, which callers must test.
const TKVCurrency *valorMensalDoCampo(const TBalanceteMensalEntity &e, const QString &campo)
{
    if (campo == u"saldo_inicial"_s)
        return &e.Saldo_Inicial;
    if (campo == u"debito"_s)
        return &e.Debito;
    if (campo == u"credito"_s)
        return &e.Credito;
    if (campo == u"saldo_final"_s)
        return &e.Saldo_Final;
    return nullptr;
}

bool campoMensalDeEntrada(const QString &campo)
{
    return campo == u"saldo_inicial"_s || campo == u"debito"_s || campo == u"credito"_s;
}

} // namespace

TBalanceteMensalGradeModel::TBalanceteMensalGradeModel(const QString &CompetenciaMensalID, QObject *parent)
    : TQuadroGradeModel(parent), m_edicao(CompetenciaMensalID)
{
    SetColunas({{u"quantidade_digito"_s, u"Dígitos"_s, false},
                {u"conta"_s, u"Conta"_s, false},
                {u"descricao"_s, u"Descrição"_s, false},
                {u"saldo_inicial"_s, u"Saldo Inicial"_s, true},
                {u"debito"_s, u"Débito"_s, true},
                {u"credito"_s, u"Crédito"_s, true},
                {u"saldo_final"_s, u"Saldo Final"_s, true}});
}

void TBalanceteMensalGradeModel::Carregar(QChar primeiro, QChar ultimo)
{
    m_primeiro = primeiro;
    m_ultimo = ultimo;
    Recarregar();
}

void TBalanceteMensalGradeModel::Recarregar()
{
    m_linhas = m_edicao.Ler(m_primeiro, m_ultimo);
    Atualizar();
}

int TBalanceteMensalGradeModel::LinhaDaConta(const QString &conta) const
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].Conta.Conta == conta)
            return i;
    return -1;
}

QString TBalanceteMensalGradeModel::Texto(int linha, const QString &campo) const
{
    const TBalanceteMensalLinha &l = m_linhas[linha];
    if (campo == u"quantidade_digito"_s)
        return QString::number(l.Digitos);
    if (campo == u"conta"_s)
        return l.Conta.Conta;
    return l.Conta.Descricao;
}

std::optional<TKVCurrency> TBalanceteMensalGradeModel::Valor(int linha, const QString &campo) const
{
    const TKVCurrency *v = valorMensalDoCampo(m_linhas[linha].Conta, campo);
    // Zero shows as a blank.
    if (!v || v->IsZero())
        return std::nullopt;
    return *v;
}

TQuadroAparencia TBalanceteMensalGradeModel::Aparencia(int linha, const QString &campo) const
{
    const TBalanceteMensalLinha &l = m_linhas[linha];
    TQuadroAparencia a;
    // Editavel ignores the row, so debito in a row of 8 digits can be edited but gets no entrada
    // mark; with 9 or 13 digits it gets one.
    a.entrada = campoMensalDeEntrada(campo) && (l.Digitos == 9 || l.Digitos == 13);
    const TKVCurrency *v = valorMensalDoCampo(l.Conta, campo);
    a.negativo = v && *v < TKVCurrency();
    return a;
}

bool TBalanceteMensalGradeModel::Editavel(int, const QString &campo) const { return campoMensalDeEntrada(campo); }

void TBalanceteMensalGradeModel::Gravar(int linha, const QString &campo, const QString &texto)
{
    // An empty cell stores 0; another text that is no amount is refused.
    const TKVCurrency valor = texto.trimmed().isEmpty() ? TKVCurrency() : TKVCurrency::Parse(texto);
    // Works on a copy, so a refused amount never reaches m_linhas; the two amounts not typed go
    // along unchanged.
    TBalanceteMensalEntity e = m_linhas[linha].Conta;
    if (campo == u"saldo_inicial"_s)
        e.Saldo_Inicial = valor;
    else if (campo == u"debito"_s)
        e.Debito = valor;
    else
        e.Credito = valor;
    const QString recusa = m_edicao.Gravar(e.Conta, e.Saldo_Inicial, e.Debito, e.Credito);
    // Read before the throw, so the cached rows match the stored ones even after a refusal.
    m_linhas = m_edicao.Ler(m_primeiro, m_ultimo);
    if (!recusa.isEmpty())
        throw EKVError(recusa);
}

QString TBalanceteMensalGradeModel::RecusaDoValor(int, const QString &, const QString &texto) const
{
    TKVCurrency valor;
    // An empty result means accepted. Blank text passes here because Gravar takes it as 0; the two
    // tests must stay alike.
    return texto.trimmed().isEmpty() || TKVCurrency::TryParse(texto, valor) ? QString()
                                                                            : TKVCurrency::TypedTextError(texto);
}
