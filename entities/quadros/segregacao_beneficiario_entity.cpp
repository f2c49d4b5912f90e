/*
 * Keeps the number of beneficiaries per operator and year and derives a number of days from it.
 * Reading and saving both use the year before the current quarter, so all quarters of 2017 share
 * the count stored under 2016. Writing replaces rows by deleting and inserting within one
 * transaction. A separate clean-up goes through all operators and years and reduces repeated rows
 * to one.
 */
#include "entities/quadros/segregacao_beneficiario_entity.h"

#include "entities/model/kv_data_sequence.h"
#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"

using namespace Qt::StringLiterals;

namespace {

// Both the limit between 60 and 30 days and the count that DeletarDuplicados falls back on. The
// SQL there repeats 100000 as a literal, so the two must be changed together.
constexpr int kGrandePorte = 100000;

// Opens no transaction itself: both callers delete the old rows first and commit after it, so the
// delete and the insert stand or fall together.
void inserir(const QString &operadora, const QString &exercicio, const QVariant &qtd)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"insert into segregacao_beneficiario(segregacao_beneficiarioid, id_operadora, id_exercicio, "
        u"qtd_beneficiario)\n"
        "values(:psegregacao_beneficiarioid, :pid_operadora, :pid_exercicio, :pqtd_beneficiario)"_s);
    q->SetParam(u"psegregacao_beneficiarioid"_s, TKVGenerator().SYSSequence(u"segregacao_beneficiario"_s));
    q->SetParam(u"pid_operadora"_s, operadora);
    q->SetParam(u"pid_exercicio"_s, exercicio);
    q->SetParam(u"pqtd_beneficiario"_s, qtd);
    q->ExecSQL(u"gravar a quantidade de beneficiários"_s);
}

} // namespace

// Only the first four characters are read, so 201703 gives "2016". Text whose start is not a
// number, including an empty one, raises EKVError.
QString TSegregacao_BeneficiarioDAL::ObterExercicioAnterior(const QString &Trimestre)
{
    bool ok = false;
    const int ano = Trimestre.left(4).toInt(&ok);
    if (!ok)
        throw EKVError(u"\"%1\" não é um trimestre válido."_s.arg(Trimestre));
    return QString::number(ano - 1);
}

int TSegregacao_BeneficiarioDAL::ObterQTDBeneficiario()
{
    const QString exercicio = ObterExercicioAnterior(QuadroValor::TrimestreAtual());
    TKVQueryPtr q = KVData::CreateQuery(u"select qtd_beneficiario from segregacao_beneficiario where id_operadora = "
                                        ":pid_operadora and id_exercicio = :pid_exercicio"_s);
    q->SetParam(u"pid_operadora"_s, QuadroValor::OperadoraAtual());
    q->SetParam(u"pid_exercicio"_s, exercicio);
    q->Open(u"ler a quantidade de beneficiários do exercício anterior"_s);
    // No stored row gives 0, which ObterSegregacaoDias turns into 60 days, the same as for a small
    // operator.
    return q->Eof() ? 0 : q->FieldValue(0).toInt();
}

int TSegregacao_BeneficiarioDAL::ObterSegregacaoDias(int qtdBeneficiario)
{
    // The limit itself counts as large: 99999 gives 60 and 100000 gives 30.
    return qtdBeneficiario < kGrandePorte ? 60 : 30;
}

void TSegregacao_BeneficiarioDAL::SalvarQtdBeneficiario(int qtdBeneficiario)
{
    const QString operadora = QuadroValor::OperadoraAtual();
    // Worked out before the transaction starts, so an invalid quarter raises its error before
    // anything is deleted.
    const QString exercicio = ObterExercicioAnterior(QuadroValor::TrimestreAtual());
    TKVTransaction tx;
    TKVQueryPtr del = KVData::CreateQuery(
        u"delete from segregacao_beneficiario where id_operadora = :pid_operadora and id_exercicio = :pid_exercicio"_s);
    del->SetParam(u"pid_operadora"_s, operadora);
    del->SetParam(u"pid_exercicio"_s, exercicio);
    del->ExecSQL(u"excluir a quantidade de beneficiários"_s);
    inserir(operadora, exercicio, qtdBeneficiario);
    tx.Commit();
}

void TSegregacao_BeneficiarioDAL::DeletarDuplicados()
{
    TKVTransaction tx;
    TKVQueryPtr groups = KVData::CreateQuery(
        QStringList{u"Select ID_operadora, ID_Exercicio from segregacao_beneficiario "_s,
                    u"group by ID_operadora, ID_Exercicio "_s,
                    u"having count(ID_operadora) > 1 "_s}
            .join(u'\n'),
        true,
        u"procurar as quantidades de beneficiários repetidas"_s);
    // The pairs are copied out first, so the loop that deletes and inserts in this same table does
    // not depend on a query still being read.
    QList<QPair<QVariant, QVariant>> list;
    for (; !groups->Eof(); groups->Next())
        list.append({groups->FieldValue(0), groups->FieldValue(1)});

    TKVQueryPtr largest = KVData::CreateQuery(
        u"select qtd_beneficiario, ID_Operadora, id_Exercicio from Segregacao_Beneficiario\n"
        "where id_operadora = :pID_operadora and qtd_beneficiario <> 100000\n"
        "and id_exercicio = :pid_exercicio  order by qtd_beneficiario desc"_s);
    TKVQueryPtr del = KVData::CreateQuery(u"Delete From segregacao_beneficiario where id_operadora = :pID_operadora\n"
                                          "and id_exercicio = :pid_exercicio"_s);
    for (const auto &[operadora, exercicio] : list) {
        largest->SetParam(u"pID_operadora"_s, operadora);
        largest->SetParam(u"pid_exercicio"_s, exercicio);
        largest->Open(u"ler a maior quantidade de beneficiários do exercício"_s);
        // A count of exactly 100000 is kept only when the pair has no other: 100000, 45000 and
        // 52000 leave 52000, while 100000 twice leaves 100000. The value is copied before Close()
        // and before the delete, which removes every row of the pair, including the one it came
        // from. The row inserted afterwards gets a new id.
        const QVariant kept = largest->Eof() ? QVariant(kGrandePorte) : largest->FieldValue(0);
        largest->Close();
        del->SetParam(u"pID_operadora"_s, operadora);
        del->SetParam(u"pid_exercicio"_s, exercicio);
        del->ExecSQL(u"excluir as quantidades de beneficiários repetidas"_s);
        inserir(operadora.toString(), exercicio.toString(), kept);
    }
    // One commit covers all pairs, so an error in any of them prevents the whole clean-up from
    // being committed.
    tx.Commit();
}
