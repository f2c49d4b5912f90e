/*
 * Rewrites month counts inside stored line descriptions after a change of modality. It first reads
 * the affected rows into memory, then updates them one by one, all within one transaction.
 */
#include "entities/quadros/solvencia_patrimonio_entity.h"

#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_system_strings.h"

#include <vector>

using namespace Qt::StringLiterals;

void TSolvencia_PatrimonioDAL::CorrigirDescricoes(const QString &ModalidadeIDAnterior, const QString &ModalidadeIDAtual)
{
    const QString sgsau = u"SGSAU"_s;
    // Nothing to do unless exactly one of the two modalities is SGSAU.
    if (ModalidadeIDAnterior == ModalidadeIDAtual || (ModalidadeIDAnterior != sgsau && ModalidadeIDAtual != sgsau))
        return;
    const bool paraSgsau = ModalidadeIDAtual == sgsau;
    const QString de45 = paraSgsau ? u"12"_s : u"36"_s;
    const QString para45 = paraSgsau ? u"36"_s : u"12"_s;
    const QString de67 = paraSgsau ? u"36"_s : u"60"_s;
    const QString para67 = paraSgsau ? u"60"_s : u"36"_s;

    struct Linha {
        QString tipoEmpresa;
        QString sequencia;
        QString descricao;
    };
    std::vector<Linha> novas;
    TKVTransaction tx;
    {
        TKVQueryPtr q = KVData::CreateQuery(
            u"select id_operadora, id_trimestre, tipo_empresa, id_sequencia, descricao from Solvencia_Patrimonio "
            "where id_operadora = :pId_operadora and id_trimestre = :pId_Trimestre"_s);
        TZQLib::AtribuiOperadoraTrimestre(*q);
        q->Open(u"ler as linhas da solvência"_s);
        for (; !q->Eof(); q->Next()) {
            const QString sequencia = q->FieldByName(u"id_sequencia"_s).toString();
            const QString descricao = q->FieldByName(u"descricao"_s).toString();
            const int linha = sequencia.trimmed().toInt();
            QString nova;
            if (linha == 4 || linha == 5)
                nova = KVString::Replace(descricao, de45, para45);
            else if (linha == 6 || linha == 7)
                nova = KVString::Replace(descricao, de67, para67);
            // An empty result means another line or an empty description, and such rows are left
            // alone.
            if (!nova.isEmpty())
                novas.push_back({q->FieldByName(u"tipo_empresa"_s).toString(), sequencia, nova});
        }
    }
    TKVQueryPtr upd = KVData::CreateQuery();
    upd->SQL << u"update Solvencia_Patrimonio set descricao = :pdescricao "_s
             << u"where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre "
                "and tipo_empresa = :ptipo_empresa and id_sequencia = :pid_sequencia"_s;
    TZQLib::AtribuiOperadoraTrimestre(*upd);
    for (const Linha &l : novas) {
        upd->SetParam(u"pdescricao"_s, l.descricao);
        upd->SetParam(u"ptipo_empresa"_s, l.tipoEmpresa);
        // The number goes back as it was read, not trimmed or converted, so that the condition
        // finds the stored value.
        upd->SetParam(u"pid_sequencia"_s, l.sequencia);
        upd->ExecSQL(u"corrigir a descrição da linha da solvência"_s);
    }
    tx.Commit();
}
