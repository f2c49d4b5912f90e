/*
 * Looks up a real-estate asset type by id, through the inherited Exists or the shared
 * reference-list reader.
 */
#include "entities/reference/tb_tipo_bem_imobiliario_entity.h"

#include "entities/reference/lista_referencia.h"

using namespace Qt::StringLiterals;

bool TTB_Tipo_Bem_ImobiliarioDAL::ExistTipoBemImobiliario(int ID_Tipo_Bem_Imobiliario)
{
    return Exists(ID_Tipo_Bem_Imobiliario);
}

QString TTB_Tipo_Bem_ImobiliarioDAL::GetDescricao(int ID_Tipo_Bem_Imobiliario)
{
    // Table and key column are passed as text, so they must follow a renaming in Description().
    return KVListaReferencia::Descricao(u"tb_tipo_bem_imobiliario"_s,
                                        u"id_tipo_bem_imobiliario"_s,
                                        ID_Tipo_Bem_Imobiliario,
                                        u"consultar o tipo de bem imobiliário"_s);
}
