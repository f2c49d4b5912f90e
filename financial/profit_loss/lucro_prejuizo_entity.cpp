/*
 * Recomputes the stored total of a quarter's profit-and-loss lines and gives the layout and sign
 * rules for them.
 */
#include "financial/profit_loss/lucro_prejuizo_entity.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/quadro_celula.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_system_strings.h"

using namespace Qt::StringLiterals;

void TLucro_PrejuizoDAL::Recalcular(const QString &OperadoraID, const QString &TrimestreID)
{
    TKVTransaction transaction;
    TKVQueryPtr soma = KVData::CreateQuery();
    // The codes are compared as two-character text, which sorts like the numbers, and '99' lies
    // outside the range, so the old total never enters the new one.
    soma->SQL << u"select sum(valor) as total from lucro_prejuizo"_s
              << u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s
              << u" and id_sequencia >= '01' and id_sequencia <= '09'"_s;
    if (TrimestreID >= u"201601"_s)
        soma->SQL << u" and id_sequencia <> '07'"_s;
    TZQLib::AtribuiOperadoraTrimestre(*soma, OperadoraID, TrimestreID);
    soma->Open(u"somar as linhas de lucros ou prejuízos"_s);
    // A sum over no rows comes back as a Null total.
    const TKVCurrency total = soma->Eof() ? TKVCurrency() : QuadroValor::FromField(soma->FieldByName(u"total"_s));
    soma->Close();

    QuadroCelula::Gravar({u"lucro_prejuizo"_s, OperadoraID, TrimestreID, u"id_sequencia"_s, u"99"_s},
                         u"valor"_s,
                         total,
                         u"gravar o total de lucros ou prejuízos"_s);
    transaction.Commit();
}

namespace LucroPrejuizo {

// Text comparison works because year and quarter have fixed widths: "201504" sorts before
// "201601".
QString AnoLayout(const QString &trimestre) { return trimestre <= u"201504"_s ? u"2008"_s : u"2016"_s; }

TKVCurrency AplicarSinal(const QString &descricao, const TKVCurrency &valor)
{
    // With "(-)" in the description 50 becomes -50 and -50 stays; with "(+)" alone -50 becomes 50.
    // Zero is returned unchanged.
    const bool negativa = descricao.contains(u"(-)"_s);
    const bool positiva = !negativa && descricao.contains(u"(+)"_s);
    if ((negativa && valor > TKVCurrency()) || (positiva && valor < TKVCurrency()))
        return -valor;
    return valor;
}

bool LinhaTotal(const QString &descricao) { return KVString::Equals(descricao, u"Total"_s); }

} // namespace LucroPrejuizo
