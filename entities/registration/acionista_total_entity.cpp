/*
 * Loads the totals row of the current operator and quarter into a model owned by the caller, which
 * is how the shareholder rules learn the remaining quotas.
 */
#include "entities/registration/acionista_total_entity.h"

#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"

using namespace Qt::StringLiterals;

void TAcionista_TotalDAL::GetAcionistaTotal(TAcionista_TotalModel &Model)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"select * from acionista_total  where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->Open(u"ler o total de ações/cotas do trimestre"_s);
    if (!q->Eof())
        Model.GetValuesFromDataset(*q);
}
