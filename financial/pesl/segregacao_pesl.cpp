/*
 * Reads and stores the quarter's provision split by the window of days, with the beneficiary count
 * that decides the window. The amounts sit in one Segregacao row, while the count goes through
 * TSegregacao_BeneficiarioDAL. Carregar makes the row when it is absent, and Salvar only updates,
 * so Carregar has to come first. Salvar reads every typed text, writes both places in one
 * transaction and loads again.
 */
#include "financial/pesl/segregacao_pesl.h"

#include "entities/quadros/quadro_valor.h"
#include "entities/quadros/segregacao_beneficiario_entity.h"
#include "financial/valor_digitado.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

void bindSegregacao(TKVQuery &q) { TZQLib::AtribuiOperadoraTrimestre(q); }

// Turns a typed count into a number: "100.000" gives 100000 and an empty text 0. Points are
// removed wherever they stand, so "1.2" gives 12.
int lerQtdBeneficiario(const QString &texto)
{
    QString digitos = texto.trimmed();
    digitos.remove(u'.');
    bool ok = false;
    const int qtd = digitos.isEmpty() ? 0 : digitos.toInt(&ok);
    // toInt accepts a leading plus sign, so that is refused apart; a number too large for an int
    // leaves ok false and raises as well.
    if ((!digitos.isEmpty() && !ok) || qtd < 0 || digitos.startsWith(u'+'))
        throw EKVError(u"Quantidade de beneficiários inválida: %1"_s.arg(texto));
    return qtd;
}

} // namespace

void TSegregacaoPESL::Carregar()
{
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL << u"select * from Segregacao where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s;
    bindSegregacao(*q);
    q->Open(u"ler a segregação PESL do trimestre"_s);
    if (q->Eof()) {
        TKVQueryPtr ins = KVData::CreateQuery();
        // Only the own values are inserted; the reset of m_valores below shows all four amounts as
        // 0 without a second read.
        ins->SQL << u"insert into Segregacao (id_operadora, id_trimestre, valor_ate_30dias, valor_mais_30dias)"_s
                 << u" values (:pid_operadora, :pid_trimestre, 0, 0)"_s;
        bindSegregacao(*ins);
        ins->ExecSQL(u"criar a segregação PESL do trimestre"_s);
        m_valores = {};
    } else {
        m_valores = {QuadroValor::FromField(q->FieldByName(u"valor_ate_30dias"_s)),
                     QuadroValor::FromField(q->FieldByName(u"valor_mais_30dias"_s)),
                     QuadroValor::FromField(q->FieldByName(u"valor_ate_30diasCA"_s)),
                     QuadroValor::FromField(q->FieldByName(u"valor_mais_30diasCA"_s))};
    }
    m_qtd = std::max(0, TSegregacao_BeneficiarioDAL().ObterQTDBeneficiario());
}

bool TSegregacaoPESL::ComCorresponsabilidade() const
{
    // Compared as text, which follows time for six-character quarters: 201704 is false, 201801 is
    // true.
    return QuadroValor::TrimestreAtual() >= PrimeiroTrimestreCorresp();
}

// Depends only on its argument, so it can also answer for a count that is not stored yet.
int TSegregacaoPESL::DiasDe(int qtdBeneficiario)
{
    return TSegregacao_BeneficiarioDAL::ObterSegregacaoDias(qtdBeneficiario);
}

QString TSegregacaoPESL::ExercicioAnterior() const
{
    return TSegregacao_BeneficiarioDAL::ObterExercicioAnterior(QuadroValor::TrimestreAtual());
}

QString TSegregacaoPESL::RotuloQuantidade() const
{
    return u"Quantidade de Beneficiários em 31/12/"_s + ExercicioAnterior();
}

QString TSegregacaoPESL::RotuloAte(int dias)
{
    return u"Eventos/Sinistros conhecidos ou avisados nos últimos "_s + QString::number(dias) + u"(*) dias:"_s;
}

QString TSegregacaoPESL::RotuloMais(int dias)
{
    return u"Eventos/Sinistros conhecidos ou avisados a mais de "_s + QString::number(dias) + u"(*) dias:"_s;
}

QString TSegregacaoPESL::Rodape(int dias)
{
    return u"(*) considerar os "_s + QString::number(dias) +
           u" dias que antecedem a data-base do fechamento do trimestre, inclusive o último dia."_s;
}

void TSegregacaoPESL::Salvar(
    const QString &qtd, const QString &ate, const QString &mais, const QString &ateCA, const QString &maisCA)
{
    // All texts are read before the transaction opens, so one that is refused leaves the count and
    // the amounts untouched.
    const int quantidade = lerQtdBeneficiario(qtd);
    const TKVCurrency vAte = ValorDigitado::Ler(ate), vMais = ValorDigitado::Ler(mais);
    const bool comCA = ComCorresponsabilidade();
    // Before 201801 these two texts are not read at all, so whatever they hold cannot raise.
    const TKVCurrency vAteCA = comCA ? ValorDigitado::Ler(ateCA) : TKVCurrency();
    const TKVCurrency vMaisCA = comCA ? ValorDigitado::Ler(maisCA) : TKVCurrency();

    TKVTransaction transaction;
    // Saved inside the transaction, so the count is not kept when the update below finds no row
    // and raises.
    TSegregacao_BeneficiarioDAL().SalvarQtdBeneficiario(quantidade);
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL << u"update Segregacao set valor_ate_30dias = :pate, valor_mais_30dias = :pmais"_s;
    // The parameters pateca and pmaisca exist only when this clause is added, so the same flag has
    // to guard their binding below.
    if (comCA)
        q->SQL << u", valor_ate_30diasCA = :pateca, valor_mais_30diasCA = :pmaisca"_s;
    q->SQL << u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s;
    bindSegregacao(*q);
    q->SetParam(u"pate"_s, vAte.ToDecimalText(2));
    q->SetParam(u"pmais"_s, vMais.ToDecimalText(2));
    if (comCA) {
        q->SetParam(u"pateca"_s, vAteCA.ToDecimalText(2));
        q->SetParam(u"pmaisca"_s, vMaisCA.ToDecimalText(2));
    }
    q->ExecSQL(u"gravar a segregação PESL do trimestre"_s);
    if (q->RowsAffected() == 0)
        throw EKVError(u"A segregação PESL não existe mais neste trimestre; nada foi gravado."_s);
    transaction.Commit();
    // Loads again after the commit, so the amounts shown are the ones rounded to two places.
    Carregar();
}
