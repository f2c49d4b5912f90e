#include "entities/reference/tb_cargo_entity.h"

#include "framework/data/kv_data.h"
#include "database/foltra_reference_lists.h"

bool TTB_CargoDAL::ExisteCargoID(int cargoID)
{
    TKVQueryPtr q = KVData::CreateQuery(QStringLiteral(" select ID_cargo from tb_cargo where ID_cargo = :pID_cargo"));
    q->SetParam(QStringLiteral("pID_cargo"), cargoID);
    q->Open(QStringLiteral("procurar o cargo"));
    return !q->Eof();
}

QString TTB_CargoDAL::MensagemCargoInvalido()
{
    return IsEmpty() ? FOLTRAReferenceLists::MensagemListaNaoInstalada(QStringLiteral("TB_CARGO"))
                     : QStringLiteral("O código do Cargo é inválido.");
}

QString TTB_CargoDAL::AvisoCargoSemLista(int cargoID)
{
    if (cargoID <= 0 || !IsEmpty())
        return QString();
    return FOLTRAReferenceLists::MensagemListaNaoInstalada(QStringLiteral("TB_CARGO")) +
           QStringLiteral(" O código de Cargo %1 foi aceito sem descrição.").arg(cargoID);
}
