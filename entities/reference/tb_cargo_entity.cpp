/*
 * Answers whether a post code exists and words the messages for codes the list does not hold. The
 * messages come from the KVListaReferencia templates, which ask this same object whether its table
 * is empty.
 */
#include "entities/reference/tb_cargo_entity.h"

#include "entities/reference/lista_referencia.h"
#include "framework/data/kv_data.h"

bool TTB_CargoDAL::ExisteCargoID(int cargoID)
{
    TKVQueryPtr q = KVData::CreateQuery(QStringLiteral(" select ID_cargo from tb_cargo where ID_cargo = :pID_cargo"));
    q->SetParam(QStringLiteral("pID_cargo"), cargoID);
    q->Open(QStringLiteral("procurar o cargo"));
    return !q->Eof();
}

QString TTB_CargoDAL::MensagemCargoInvalido()
{
    return KVListaReferencia::MensagemCodigoInvalido(
        *this, QStringLiteral("TB_CARGO"), QStringLiteral("O código do Cargo é inválido."));
}

QString TTB_CargoDAL::AvisoCargoSemLista(int cargoID)
{
    // The text starts with a space because it is appended to the message about the missing list.
    const QString aceito = QStringLiteral(" O código de Cargo %1 foi aceito sem descrição.");
    return KVListaReferencia::AvisoCodigoSemLista(*this, QStringLiteral("TB_CARGO"), aceito, cargoID);
}
