/*
 * Answers whether an investment asset type exists, what it is called and whether the list is
 * really filled. ExistsID takes a row as it is, while TemTipo and ExisteAlemDoZero also demand a
 * description.
 */
#include "entities/reference/tb_tipo_bem_investimento_entity.h"

#include "entities/reference/lista_referencia.h"
#include "framework/data/kv_data.h"

using namespace Qt::StringLiterals;

bool TTB_Tipo_Bem_InvestimentoDAL::ExistsID(int ID_Tipo_Bem_Investimento) { return Exists(ID_Tipo_Bem_Investimento); }

QString TTB_Tipo_Bem_InvestimentoDAL::GetDescricao(int ID_Tipo_Bem_Investimento)
{
    return KVListaReferencia::Descricao(u"tb_tipo_bem_investimento"_s,
                                        u"id_tipo_bem_investimento"_s,
                                        ID_Tipo_Bem_Investimento,
                                        u"consultar o tipo de bem de investimento"_s);
}

bool TTB_Tipo_Bem_InvestimentoDAL::TemTipo(int ID_Tipo_Bem_Investimento)
{
    // A null description fails the comparison just as an empty one does. With a row 7 lacking its
    // text, ExistsID(7) is true and TemTipo(7) is false.
    TKVQueryPtr q = KVData::CreateQuery(u"select 1 from tb_tipo_bem_investimento where id_tipo_bem_investimento = "
                                        ":pid_tipo_bem_investimento and descricao <> ''"_s);
    q->SetParam(u"pid_tipo_bem_investimento"_s, ID_Tipo_Bem_Investimento);
    q->Open(u"consultar o tipo de bem de investimento"_s);
    return !q->Eof();
}

bool TTB_Tipo_Bem_InvestimentoDAL::ExisteAlemDoZero()
{
    // One row is enough for the answer, so the query stops at the first.
    TKVQueryPtr q = KVData::CreateQuery(u"select first 1 id_tipo_bem_investimento from tb_tipo_bem_investimento where "
                                        "id_tipo_bem_investimento <> 0 and descricao <> ''"_s);
    q->Open(u"consultar os tipos de bem de investimento"_s);
    return !q->Eof();
}
