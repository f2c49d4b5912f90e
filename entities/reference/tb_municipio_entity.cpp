/*
 * Looks up municipalities by code and lists the codes of a federal unit. The two methods that
 * return a name share lerMunicipio, which opens the query and leaves the check for a missing row
 * to them; they answer "?" in that case.
 */
#include "entities/reference/tb_municipio_entity.h"

#include "framework/data/kv_data.h"
#include "framework/system/kv_system_strings.h"

using namespace Qt::StringLiterals;

bool TTB_MunicipioDAL::ExistisMunicipio(int municipioID)
{
    TKVQueryPtr q = KVData::CreateQuery(u"select Id_Municipio from TB_Municipio where ID_Municipio = :pID_Municipio"_s);
    q->SetParam(u"pID_Municipio"_s, municipioID);
    q->Open(u"procurar o município"_s);
    return !q->Eof();
}

TKVQueryPtr TTB_MunicipioDAL::lerMunicipio(int municipioID, const QString &action)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"select Descricao, ID_UF from TB_Municipio where ID_Municipio = :pID_Municipio"_s);
    q->SetParam(u"pID_Municipio"_s, municipioID);
    q->Open(action);
    // The query is handed over open and standing on its first row, so callers must test Eof before
    // reading a field.
    return q;
}

QString TTB_MunicipioDAL::RetornaMunicipio(int municipioID)
{
    TKVQueryPtr q = lerMunicipio(municipioID, u"ler o município"_s);
    if (q->Eof())
        return u"?"_s;
    // A row with the name "Santos" and the unit "SP" gives "Santos-SP".
    return q->FieldByName(u"Descricao"_s).toString() + u"-"_s + q->FieldByName(u"ID_UF"_s).toString();
}

QString TTB_MunicipioDAL::GetDescricaoMunicipio(int municipioID)
{
    TKVQueryPtr q = lerMunicipio(municipioID, u"ler o nome do município"_s);
    return q->Eof() ? u"?"_s : q->FieldByName(u"Descricao"_s).toString();
}

void TTB_MunicipioDAL::carregarListaPorUF(QStringList &sl, const QString &UF)
{
    TKVQueryPtr q = KVData::CreateQuery(u"select id_municipio from  tb_municipio where id_uf = :pID_UF"_s);
    // The unit is raised to capitals before the comparison, so "sp" finds the rows stored as "SP".
    q->SetParam(u"pID_UF"_s, KVString::ToUpper(UF));
    q->Open(u"listar os municípios da UF"_s);
    // Without Next the loop would stay on the first row for ever; a unit with no rows leaves sl as
    // it was.
    for (; !q->Eof(); q->Next())
        sl.append(q->FieldByName(u"id_municipio"_s).toString());
}
