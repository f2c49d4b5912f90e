#include "entities/reference/tb_tipo_bem_imobiliario_entity.h"

#include "framework/data/kv_data.h"

using namespace Qt::StringLiterals;

bool TTB_Tipo_Bem_ImobiliarioDAL::ExistTipoBemImobiliario(int ID_Tipo_Bem_Imobiliario)
{
    return Exists(ID_Tipo_Bem_Imobiliario);
}

QString TTB_Tipo_Bem_ImobiliarioDAL::GetDescricao(int ID_Tipo_Bem_Imobiliario)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"select * from tb_tipo_bem_imobiliario where id_tipo_bem_imobiliario = :pid_tipo_bem_imobiliario"_s);
    q->SetParam(u"pid_tipo_bem_imobiliario"_s, ID_Tipo_Bem_Imobiliario);
    q->Open(u"consultar o tipo de bem imobiliário"_s);
    return q->Eof() ? u"?"_s : q->FieldByName(u"descricao"_s).toString();
}
