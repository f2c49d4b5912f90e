/*
 * Turns the operator's stored row into the plain settings object that the trial-balance checks
 * take, trimming the texts and reading the switches as booleans.
 */
#include "periods/pesl/mov_pesl_parametrizacao_model.h"

#include "framework/system/kv_system_strings.h"
#include "periods/pesl/mov_pesl_validacao_entity.h"

using namespace Qt::StringLiterals;

// Assigning a fresh object first drops the values of an earlier load, so a missing row cannot
// leave another operator's settings behind.
void TMovPESLParametrizacaoModel::CarregarDados()
{
    *this = TMovPESLParametrizacaoModel();
    TKVQueryPtr linha = TMovPESLValidacaoDAL::LinhaAtual();
    if (!linha->Eof()) {
        const auto texto = [&](const QString &coluna) { return KVString::Trim(linha->FieldByName(coluna).toString()); };
        Cobertura = texto(u"Cobertura"_s);
        Modalidade = texto(u"Modalidade"_s);
        OutrasRecCop = KVString::ToBoolean(texto(u"OutrasRecCop"_s));
        ResarcimentoSUS = KVString::ToBoolean(texto(u"RessarcimentoSUS"_s));
        OutrasFormaPagamento = KVString::ToBoolean(texto(u"OutrasFormasPagamento"_s));
    }
    Plano = TMovPESLValidacaoDAL().GetPlano();
}
