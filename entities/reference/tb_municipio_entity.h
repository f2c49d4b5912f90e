#pragma once
// The country's municipalities: code, federal unit and name.
#include "entities/reference/tb_municipio_base_entity.h"
#include "framework/data/kv_data_query.h"

#include <QStringList>

class TTB_MunicipioDAL : public TTB_MunicipioBaseDAL {
public:
    // True when TB_Municipio has a row with that code.
    bool ExistisMunicipio(int municipioID);
    // "<name>-<UF>", or "?" when the code is not in the table.
    QString RetornaMunicipio(int municipioID);
    // The name, or "?" when the code is not in the table.
    QString GetDescricaoMunicipio(int municipioID);
    // Appends the codes of the unit (any case) to sl, as text; sl is not cleared.
    void carregarListaPorUF(QStringList &sl, const QString &UF);

private:
    // The row of that code (name and federal unit), opened; empty when there is none.
    TKVQueryPtr lerMunicipio(int municipioID, const QString &action);
};

class TTB_MunicipioBLL : public TTB_MunicipioBaseBLL {};

using TTB_Municipio = TKVEntityFacade<TTB_MunicipioModel, TTB_MunicipioDAL, TTB_MunicipioBLL>;
