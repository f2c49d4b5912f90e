/*
 * Loads what a validation run shares and turns amounts into text. Ler fills the context from the
 * application variables, and Consulta then uses its operator and quarter, so the context must be
 * read before a section queries. Amounts pass from mask reading to rounding and then to the number
 * format, and the comparison of two amounts rests on that same text.
 */
#include "validation/financial/valida_secao.h"

#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "periods/balance/balancete_entity.h"

#include <cmath>

namespace {

const QString kMascaraValor = QStringLiteral("###,###,###,##0.00");

// A rounded decimal text ("-1234.5", "0") in the program's number format with the
// given decimals: thousands marks '.' when asked, decimal comma.
QString textoBrasileiro(const QString &decimal, int casas, bool milhares)
{
    QString inteiro = decimal;
    QString fracao;
    bool negativo = false;
    // The sign is taken off before grouping, or it would count as a digit: -123456 would become
    // -.123.456.
    if (inteiro.startsWith(QLatin1Char('-'))) {
        negativo = true;
        inteiro.remove(0, 1);
    }
    const int ponto = inteiro.indexOf(QLatin1Char('.'));
    if (ponto >= 0) {
        fracao = inteiro.mid(ponto + 1);
        inteiro.truncate(ponto);
    }
    if (inteiro.isEmpty())
        inteiro = QStringLiteral("0");
    // Pads or cuts to the exact number of decimals, so 5 becomes 50 for two. Cutting does not
    // round, which is why the text must arrive already rounded.
    fracao = fracao.leftJustified(casas, QLatin1Char('0'), true);
    // Marks go in from the right, so the positions still to come do not shift: 1234567 becomes
    // 1234.567 and then 1.234.567. The condition i > 0 keeps a mark from leading the number.
    if (milhares)
        for (int i = inteiro.size() - 3; i > 0; i -= 3)
            inteiro.insert(i, QLatin1Char('.'));
    // The number is zero when zeros and thousands marks make up its whole length. A small negative
    // rounded to -0.00 thus loses its sign.
    const bool zero = QString(inteiro + fracao).count(QLatin1Char('0')) + inteiro.count(QLatin1Char('.')) ==
                      inteiro.size() + fracao.size();
    QString texto = (negativo && !zero ? QStringLiteral("-") : QString()) + inteiro;
    if (casas > 0)
        texto += QLatin1Char(',') + fracao;
    return texto;
}

// Decimals and thousands marks of a mask such as "###,###,##0.00".
void lerMascaraValor(const QString &mascara, int &casas, bool &milhares)
{
    const QString m = mascara.trimmed().isEmpty() ? kMascaraValor : mascara.trimmed();
    const int ponto = m.indexOf(QLatin1Char('.'));
    // Counts the characters after the point, four at most. In ###,###,##0.00 the point is at index
    // 11 of 14 characters, which leaves two decimals.
    casas = ponto < 0 ? 0 : static_cast<int>(std::min<qsizetype>(4, m.size() - ponto - 1));
    milhares = m.left(ponto < 0 ? m.size() : ponto).contains(QLatin1Char(','));
}

QString formatarDecimal(const QString &mascara, const QString &decimal)
{
    int casas = 2;
    bool milhares = true;
    lerMascaraValor(mascara, casas, milhares);
    QString arredondado;
    // A text that cannot be rounded is shown as zero.
    if (!KVData::RoundDecimalText(decimal, casas, arredondado))
        arredondado = QStringLiteral("0");
    return textoBrasileiro(arredondado, casas, milhares);
}

} // namespace

TValidaContexto::TValidaContexto() : BalanceteDAL(std::make_unique<TBalanceteDAL>()) {}

// Defined here because the header only forward-declares TBalanceteDAL, and unique_ptr needs the
// complete type to delete it.
TValidaContexto::~TValidaContexto() = default;

void TValidaContexto::Ler()
{
    TKVApplication *app = TKVApplication::GetInstance();
    IdOperadora = app->GetVar(KVAppVars::IdOperadora).toString();
    IdTrimestre = app->GetVar(KVAppVars::IdTrimestre).toString();
    if (IdOperadora.trimmed().isEmpty() || IdTrimestre.trimmed().isEmpty())
        throw EKVError(QStringLiteral("Selecione a operadora e o trimestre antes de validar."));
    DigitoBalancete = app->GetVar(KVAppVars::DigitoBalancete).toString();
    TOperadoraDAL operadora;
    EAdministradoraBeneficio = operadora.EAdministradoraBeneficio(IdOperadora, IdTrimestre);
    EAdministradora = operadora.EAdministradora(IdOperadora, IdTrimestre);
    Balancete.Carregar(IdOperadora, IdTrimestre);
    // Set last, so if the first reading throws, the next Garantir tries again.
    Lido = true;
}

void TValidaContexto::Garantir()
{
    if (!Lido)
        Ler();
}

void TValidaContexto::AdicionarErro(const QString &Tipo,
                                    const QString &Quadro,
                                    const QString &Erro,
                                    const QString &Chave)
{
    Erros->AdicionarErro(Tipo, Quadro, Erro, Chave);
}

TKVQueryPtr TValidaSecao::Consulta(const QString &sql) const
{
    return TBalanceteDAL::Consulta(sql, m_contexto.IdOperadora, m_contexto.IdTrimestre);
}

void TValidaSecao::FormatarValor(const QString &Mascara, QString &Texto, double Valor)
{
    // Infinities and NaN have no decimal text and read as zero.
    if (!std::isfinite(Valor)) {
        Texto = formatarDecimal(Mascara, QStringLiteral("0"));
        return;
    }
    // The general format changes to an exponent from 1e15 upwards and below 0.0001, and such
    // values read as zero.
    const QString geral = QString::number(Valor, 'g', 15);
    Texto = formatarDecimal(Mascara,
                            geral.contains(QLatin1Char('e'), Qt::CaseInsensitive) ? QStringLiteral("0") : geral);
}

void TValidaSecao::FormatarValor(const QString &Mascara, QString &Texto, const TKVCurrency &Valor)
{
    // Four decimals at most: never below 0.00001 in magnitude unless 0, never 10^15.
    Texto = formatarDecimal(Mascara, Valor.ToDecimalText(4));
}

QString TValidaSecao::FormatarValor(const TKVCurrency &Valor)
{
    QString texto;
    FormatarValor(QString(), texto, Valor);
    return texto;
}

// Equality is at two decimals after rounding, not within a tolerance: 10.001 and 10.004 are equal,
// while 10.004 and 10.006 differ because they read 10,00 and 10,01.
bool TValidaSecao::ValoresIguais(const TKVCurrency &a, const TKVCurrency &b)
{
    return FormatarValor(a) == FormatarValor(b);
}
