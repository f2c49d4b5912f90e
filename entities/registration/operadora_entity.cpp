/*
 * Reads, writes and classifies the rows of table Operadora, one per operator and quarter, and
 * checks a row before it is saved. Small helpers prepare statements bound to that pair; several
 * methods take the pair from the application variables, which must be set first. Questions about
 * the kind of operator compare the modality and segmentation codes of a row with fixed codes, so a
 * missing row answers no. The business rule gathers its alerts instead of stopping at the first,
 * and asks the data-access class whether the row exists. InserirOperadora does not run these
 * checks itself.
 */
#include "entities/registration/operadora_entity.h"

#include "entities/registration/enquadramento_entity.h"
#include "entities/accounting/plano_conta_periodo_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_lib.h"
#include "framework/period/competencia.h"
#include "framework/system/kv_system_boolean.h"
#include "framework/system/kv_system_strings.h"
#include "framework/validation/kv_valid.h"

using namespace Qt::StringLiterals;

namespace {

// The variable is read again at each call, so a change of operator or quarter takes effect at the
// next query.
QString var(const QString &name) { return TKVApplication::GetInstance()->GetVar(name).toString(); }
QString operadoraAtual() { return var(KVAppVars::IdOperadora); }
QString trimestreAtual() { return var(KVAppVars::IdTrimestre); }

// The stored code upper-cased and compared as it is (blanks count).
bool upperIs(const QString &value, const QString &code) { return KVString::ToUpper(value) == code; }

// Returns the query prepared but not opened, so a caller can bind more parameters first, as
// SetBalanceteValidado does. The quarter must be in the stored form, 200904 and not 2009/04, since
// it is passed on unchanged.
TKVQueryPtr operadoraQuery(const QString &sql, const QString &operadoraID, const QString &trimestre)
{
    TKVQueryPtr q = KVData::CreateQuery(sql);
    q->SetParam(u"pid_operadora"_s, operadoraID);
    q->SetParam(u"pid_trimestre"_s, trimestre);
    return q;
}

// The statement with pid_operadora and pid_trimestre bound to the current operator and quarter.
TKVQueryPtr atualQuery(const QString &sql)
{
    TKVQueryPtr q = KVData::CreateQuery(sql);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    return q;
}

// The one column sql selects, of the first row it finds for that operator and quarter;
// null when it finds none.
QVariant readValue(const QString &sql, const QString &operadoraID, const QString &trimestre, const QString &purpose)
{
    TKVQueryPtr q = operadoraQuery(sql, operadoraID, trimestre);
    q->Open(purpose);
    // A row whose column is null gives the same null as no row at all, so callers cannot tell the
    // two apart; converted, it becomes empty text or 0.
    return q->Eof() ? QVariant() : q->FieldValue(0);
}

// One column of the operator's row of that quarter (column is one of this file's
// fixed names, never input); null when the quarter has no such row.
QVariant readColumn(const QString &column, const QString &operadoraID, const QString &trimestre, const QString &purpose)
{
    // A column name cannot be a bound parameter, so it is joined into the text; the two values
    // stay bound.
    return readValue(u"select "_s + column +
                         u" from operadora where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s,
                     operadoraID,
                     trimestre,
                     purpose);
}

} // namespace

// Never returns null: without a row the caller gets a model into which nothing was read, and an
// unfilled ID_Operadora is the sign of it. Only the six columns named below are copied, although
// the query selects the whole row, so the model is not a full copy.
std::unique_ptr<TOperadoraModel> TOperadoraDAL::GetByRegistroANSTrimestre(const QString &registroAns,
                                                                          const QString &Trimestre)
{
    auto model = std::make_unique<TOperadoraModel>();
    TKVQueryPtr q = KVData::CreateQuery(
        u"select * from operadora where ID_Operadora = :pOperadoraId and id_trimestre = :ptrimestre"_s);
    q->SetParam(u"pOperadoraId"_s, registroAns);
    q->SetParam(u"ptrimestre"_s, Trimestre);
    q->Open(u"ler a operadora do trimestre"_s);
    if (!q->Eof()) {
        for (const QString &name : {u"ID_Operadora"_s,
                                    u"nome"_s,
                                    u"cpf_cnpj"_s,
                                    u"id_trimestre"_s,
                                    u"digito_balancete"_s,
                                    u"origem_balancete"_s})
            model->SetValue(name, q->FieldByName(name).toString());
    }
    return model;
}

void TOperadoraDAL::SalvarOrigemEDigitoBalancete(const QString &OperadoraID,
                                                 const QString &Trimestre,
                                                 const QString &OrigemBalancete,
                                                 const QString &DigitoBalancete)
{
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL = QStringList{
        u"update operadora set origem_balancete = :porigem_balancete, digito_balancete = :pdigito_balancete"_s,
        u"where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s};
    q->SetParam(u"porigem_balancete"_s, OrigemBalancete);
    q->SetParam(u"pdigito_balancete"_s, DigitoBalancete);
    q->SetParam(u"pid_operadora"_s, OperadoraID);
    q->SetParam(u"pid_trimestre"_s, Trimestre);
    q->ExecSQL(u"gravar a origem do balancete"_s);
    // The variables follow the row only after the update has run, so code that reads them sees the
    // new values without another query. Saving a different quarter leaves them alone.
    if (Trimestre == trimestreAtual()) {
        TKVApplication *app = TKVApplication::GetInstance();
        app->SetVar(KVAppVars::DigitoBalancete, DigitoBalancete);
        app->SetVar(KVAppVars::OrigemBalancete, OrigemBalancete);
    }
}

// Appends without clearing, so entries already in the list stay. The text order of six-digit
// quarters is also their order in time.
void TOperadoraDAL::ObterListaCompetencia(QStringList &stCompetencia)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"select distinct(id_trimestre) from Operadora where id_operadora = :pid_operadora order by id_trimestre"_s);
    q->SetParam(u"pid_operadora"_s, operadoraAtual());
    q->Open(u"listar os trimestres da operadora"_s);
    for (; !q->Eof(); q->Next()) {
        const QString t = q->FieldValue(0).toString();
        // Stored 200904 becomes 2009/04, a form that ExisteOperadoraCompetencia accepts back.
        stCompetencia.append(t.mid(0, 4) + u'/' + t.mid(4, 2));
    }
}

// One query reads both codes, so they come from the same row. The found flag tells a missing row
// from a row with empty codes.
TOperadoraDAL::Enquadramento TOperadoraDAL::CarregarModalidadeSegmentacao(const QString &OperadoraID,
                                                                          const QString &Trimestre)
{
    Enquadramento e;
    TKVQueryPtr q = operadoraQuery(
        u"select id_segmentacao,id_modalidade from operadora where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s,
        OperadoraID,
        Trimestre);
    q->Open(u"ler a modalidade da operadora"_s);
    if (!q->Eof()) {
        e.found = true;
        e.id_modalidade = q->FieldByName(u"id_modalidade"_s).toString();
        e.id_segmentacao = q->FieldByName(u"id_segmentacao"_s).toString();
    }
    return e;
}

TOperadoraDAL::Enquadramento TOperadoraDAL::CarregarAtual()
{
    return CarregarModalidadeSegmentacao(operadoraAtual(), trimestreAtual());
}

QString TOperadoraDAL::ObterModalidade(const QString &OperadoraID, const QString &Trimestre)
{
    return CarregarModalidadeSegmentacao(OperadoraID, Trimestre).id_modalidade;
}

// Empty for a missing row and for a null column alike, so the result does not show whether the
// quarter exists; ExisteOperadoraCompetencia does.
QString TOperadoraDAL::ObterSegmentacao(const QString &OperadoraID, const QString &Trimestre)
{
    return readColumn(u"id_segmentacao"_s, OperadoraID, Trimestre, u"ler a segmentação da operadora"_s).toString();
}

bool TOperadoraDAL::ExisteOperadoraCompetencia(const QString &OperadoraID, const QString &Trimestre)
{
    // The slash is removed from a copy, so that 2009/04 and 200904 find the same row.
    QString trimestre = Trimestre;
    trimestre.remove(u'/');
    TKVQueryPtr q = operadoraQuery(
        u"select id_operadora  From Operadora where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s,
        OperadoraID,
        trimestre);
    q->Open(u"procurar a operadora do trimestre"_s);
    return !q->Eof();
}

// Works from the model alone, without a query, so it can also judge values not yet saved. A
// missing segmentation gives false, just as NPATR does.
bool TOperadoraDAL::Controlar_SPC(const TOperadoraModel &Model) const
{
    const QString segmentacao = Model.AsString(u"id_segmentacao"_s);
    // Quarters compare as text, which follows time because year and quarter have fixed widths:
    // 200903 and 200904 pass, 201001 does not. An empty quarter also passes this first test, since
    // empty text sorts first.
    return Model.AsString(u"id_trimestre"_s) <= u"200904"_s &&
           upperIs(Model.AsString(u"id_modalidade"_s), u"AUTOG"_s) && !upperIs(segmentacao, u"NPATR"_s) &&
           !KVString::Empty(segmentacao);
}

// True for AUTOG with any segmentation, so it also holds wherever one of the next two methods
// does.
bool TOperadoraDAL::EAutogestao(const QString &OperadoraID, const QString &Trimestre)
{
    return KVString::Equals(CarregarModalidadeSegmentacao(OperadoraID, Trimestre).id_modalidade, u"AUTOG"_s);
}

bool TOperadoraDAL::EAutogestaoComMantenedor(const QString &OperadoraID, const QString &Trimestre)
{
    const Enquadramento e = CarregarModalidadeSegmentacao(OperadoraID, Trimestre);
    // Both codes must match: AUTOG with AUTSM fails here and passes in EAutogestaoSemMantenedor.
    return KVString::Equals(e.id_modalidade, u"AUTOG"_s) && KVString::Equals(e.id_segmentacao, u"AUTMN"_s);
}

bool TOperadoraDAL::EAutogestaoSemMantenedor(const QString &OperadoraID, const QString &Trimestre)
{
    const Enquadramento e = CarregarModalidadeSegmentacao(OperadoraID, Trimestre);
    return KVString::Equals(e.id_modalidade, u"AUTOG"_s) && KVString::Equals(e.id_segmentacao, u"AUTSM"_s);
}

bool TOperadoraDAL::EAdministradoraBeneficio(const QString &OperadoraID, const QString &Trimestre)
{
    const Enquadramento e = CarregarModalidadeSegmentacao(OperadoraID, Trimestre);
    // ADMIN with another segmentation is not enough here, though it is for EAdministradora.
    return KVString::Equals(e.id_segmentacao, u"ADMBF"_s) && KVString::Equals(e.id_modalidade, u"ADMIN"_s);
}

// Judges a code the caller already holds, without a query; EAdministradora applies it to the
// stored one.
bool TOperadoraDAL::ModalidadeAdministradora(const QString &Modalidade)
{
    return KVString::Equals(Modalidade, u"ADMIN"_s);
}

// COOPO counts here and in ModalidadeExclusivamenteOdontologica too, so the two groups overlap and
// must not be treated as alternatives.
bool TOperadoraDAL::ModalidadeCooperativa(const QString &Modalidade)
{
    return KVString::Equals(Modalidade, u"COOPM"_s) || KVString::Equals(Modalidade, u"COOPO"_s);
}

// COOPO and ODGRP pass, COOPM does not. The segmentation plays no part.
bool TOperadoraDAL::ModalidadeExclusivamenteOdontologica(const QString &Modalidade)
{
    return upperIs(Modalidade, u"COOPO"_s) || upperIs(Modalidade, u"ODGRP"_s);
}

bool TOperadoraDAL::EAdministradora(const QString &OperadoraID, const QString &Trimestre)
{
    return ModalidadeAdministradora(CarregarModalidadeSegmentacao(OperadoraID, Trimestre).id_modalidade);
}

bool TOperadoraDAL::ECooperativa(const QString &OperadoraID, const QString &Trimestre)
{
    return ModalidadeCooperativa(CarregarModalidadeSegmentacao(OperadoraID, Trimestre).id_modalidade);
}

// Tests the same two codes as ModalidadeCooperativa, but on the current row and through upperIs,
// where a blank beside the code makes it differ.
bool TOperadoraDAL::ECooperativaMedicaOdontologica()
{
    const Enquadramento e = CarregarAtual();
    return e.found && (upperIs(e.id_modalidade, u"COOPM"_s) || upperIs(e.id_modalidade, u"COOPO"_s));
}

bool TOperadoraDAL::EExclusivamenteOdontologica()
{
    const Enquadramento e = CarregarAtual();
    return e.found && ModalidadeExclusivamenteOdontologica(e.id_modalidade);
}

// Either code is enough. Without a row for the current quarter the modality is empty and the
// answer is false.
bool TOperadoraDAL::ESeguradora()
{
    const QString m = ObterModalidade(var(KVAppVars::IdOperadora), var(KVAppVars::IdTrimestre));
    return upperIs(m, u"SEGUR"_s) || upperIs(m, u"SGSAU"_s);
}

// Needs both codes in the current row; AUTOG with AUTMN or AUTSM gives false.
bool TOperadoraDAL::EAutoGestaoPorRH()
{
    const Enquadramento e = CarregarAtual();
    return e.found && upperIs(e.id_modalidade, u"AUTOG"_s) && upperIs(e.id_segmentacao, u"AUTRH"_s);
}

bool TOperadoraDAL::PodeUsarTabelaDePara()
{
    TKVQueryPtr q = atualQuery(
        u"select * from operadora where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s);
    q->Open(u"ler a operadora do trimestre"_s);
    if (q->Eof())
        return false;
    // The case of the modality does not matter, but usar_de_para must read exactly Sim: SIM, S or
    // an empty column gives false.
    return upperIs(q->FieldByName(u"id_modalidade"_s).toString(), u"AUTOG"_s) &&
           q->FieldByName(u"usar_de_para"_s).toString() == u"Sim"_s;
}

// Writes one column and keeps the rest of the row. A pair without a row changes nothing, and the
// method returns nothing that would show it.
void TOperadoraDAL::SetBalanceteValidado(bool BalanceteValidado, const QString &OperadoraID, const QString &TrimestreID)
{
    TKVQueryPtr q = operadoraQuery(
        u"update operadora set VALIDOUBALANCETE = :pVALIDOUBALANCETE where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s,
        OperadoraID,
        TrimestreID);
    q->SetParam(u"pVALIDOUBALANCETE"_s, KVBoolean::ToString(BalanceteValidado));
    q->ExecSQL(u"marcar a validação do balancete"_s);
}

// A missing row or an empty column gives 0, because a null value converts to 0.
int TOperadoraDAL::GetMunicipioID(const QString &OperadoraID, const QString &TrimestreID)
{
    return readColumn(u"ID_Municipio"_s, OperadoraID, TrimestreID, u"ler o município da operadora"_s).toInt();
}

// The comparison includes the given quarter: with rows for 200901, 200902 and 200903, asking for
// 200902 gives 2.
int TOperadoraDAL::GetQtdTrimestreAnteriores(const QString &OperadoraID, const QString &TrimestreID)
{
    return readValue(u"select count(id_operadora) as qtd from operadora where id_operadora = :pID_Operadora and "
                     u"ID_Trimestre <= :pID_Trimestre"_s,
                     OperadoraID,
                     TrimestreID,
                     u"contar os trimestres da operadora"_s)
        .toInt();
}

QDate TOperadoraDAL::lerData(const QString &column)
{
    // column is one of the two fixed names below, never input.
    const QVariant v = readColumn(column, operadoraAtual(), trimestreAtual(), u"ler a data de registro da operadora"_s);
    const QDate d = v.isNull() ? QDate() : v.toDate();
    // A date that IsEmptyDate takes as empty becomes an invalid QDate, like a null column or a
    // missing row, so the callers need only test isValid.
    return TKVTableModel::IsEmptyDate(d) ? QDate() : d;
}

// The column name is joined into the statement and also names the parameter: DTRegistro gives
// "DTRegistro = :pDTRegistro". It must stay one of the fixed names passed by the two saving
// methods.
void TOperadoraDAL::salvarData(const QString &column, const QDate &data)
{
    TKVQueryPtr q = atualQuery(u"update Operadora set "_s + column + u" = :p"_s + column +
                               u" where id_operadora = :pID_Operadora and id_trimestre = :pID_trimestre"_s);
    // An invalid date is written as a null that still carries the date type, which clears the
    // column.
    q->SetParam(u"p"_s + column, data.isValid() ? QVariant(data) : QVariant(QMetaType(QMetaType::QDate)));
    q->ExecSQL(u"gravar a data de registro da operadora"_s);
}

// This read can also write: when no date is stored, the start date of the current quarter is saved
// and returned, so later calls find it in the table. Without a row the update matches nothing, and
// the date is worked out again next time.
QDate TOperadoraDAL::GetDataRegistro()
{
    QDate d = lerData(u"DTRegistro"_s);
    if (!d.isValid()) {
        d = TCompetenciaTrimestral::GetDataInicioTrimestre(trimestreAtual());
        SalvarDataRegistro(d);
    }
    return d;
}

QDate TOperadoraDAL::GetDataRegistroCorrespCedida()
{
    QDate d = lerData(u"DTRegistroCorrespCedida"_s);
    if (!d.isValid()) {
        // The default starts from the quarter GetPrimeiroDoAnoAtual returns, not from the current
        // one, so it can differ from the default of GetDataRegistro.
        d = TCompetenciaTrimestral::GetDataInicioTrimestre(
            TCompetenciaTrimestral::GetPrimeiroDoAnoAtual(trimestreAtual()));
        SalvarDataRegistroCorrespCedida(d);
    }
    return d;
}

void TOperadoraDAL::SalvarDataRegistro(const QDate &data) { salvarData(u"DTRegistro"_s, data); }

void TOperadoraDAL::SalvarDataRegistroCorrespCedida(const QDate &data)
{
    salvarData(u"DTRegistroCorrespCedida"_s, data);
}

// Returns the text as stored, without applying the mask of the column description; empty when the
// current pair has no row.
QString TOperadoraDAL::GetCNPJ()
{
    return readColumn(u"cpf_cnpj"_s, operadoraAtual(), trimestreAtual(), u"ler o CNPJ da operadora"_s).toString();
}

QString TOperadoraDAL::GetRazaoSocial()
{
    return readColumn(u"nome"_s, operadoraAtual(), trimestreAtual(), u"ler a razão social da operadora"_s).toString();
}

// Removes one quarter and leaves the operator's others. The result is true even when no row
// matched, so it does not tell whether something was deleted.
bool TOperadoraDAL::Excluir(const QString &ID_Operadora, const QString &ID_Trimestre)
{
    TKVQueryPtr q = operadoraQuery(
        u"delete from operadora where id_operadora = :pID_operadora and id_trimestre = :pID_trimestre"_s,
        ID_Operadora,
        ID_Trimestre);
    q->ExecSQL(u"excluir a operadora do trimestre"_s);
    return true;
}

// The quarter comes from the argument and not from the model, so the data of one quarter can start
// another. Columns outside the statement, among them the city, the correspondence address and the
// origem_balancete and digito_balancete pair, are not carried over.
void TOperadoraDAL::InserirOperadora(const TOperadoraModel &Model, const QString &Trimestre)
{
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL = QStringList{
        u"insert into operadora (id_operadora, id_trimestre, nome, nome_fantasia, cpf_cnpj, id_modalidade, "
        "id_natureza_juridica, id_segmentacao, usar_de_para, Email, Endereco, Numero, Complemento, Bairro, CEP, "
        "id_uf, DTRegistro) values (:id_operadora, :id_trimestre, :nome, :nome_fantasia, :cpf_cnpj, :id_modalidade, "
        ":id_natureza_juridica, :id_segmentacao, :usar_de_para, :Email, :Endereco, :Numero, :Complemento, :Bairro, "
        ":CEP, :id_uf, :DTRegistro)"_s};
    q->SetParam(u"id_operadora"_s, Model.AsString(u"id_operadora"_s));
    q->SetParam(u"id_trimestre"_s, Trimestre);
    for (const QString &column : {u"nome"_s,
                                  u"nome_fantasia"_s,
                                  u"cpf_cnpj"_s,
                                  u"id_modalidade"_s,
                                  u"id_natureza_juridica"_s,
                                  u"id_segmentacao"_s,
                                  u"usar_de_para"_s})
        q->SetParam(column, Model.AsString(column));
    // These values go in as null when empty, while the columns of the loop above are written as
    // they are, even when empty.
    for (const QString &column :
         {u"Email"_s, u"Endereco"_s, u"Numero"_s, u"Complemento"_s, u"Bairro"_s, u"CEP"_s, u"id_uf"_s}) {
        const QString value = Model.AsString(column);
        q->SetParam(column, value.isEmpty() ? QVariant() : QVariant(value));
    }
    const QDate registro = Model.AsDate(u"DTRegistro"_s);
    // A null stored here is what GetDataRegistro later replaces with the start of the quarter.
    q->SetParam(u"DTRegistro"_s, registro.isValid() ? QVariant(registro) : QVariant());
    q->ExecSQL(u"incluir a operadora do trimestre"_s);
}

// A missing row and a null column both reach ToBoolean as empty text, so its answer for empty text
// decides those cases.
bool TOperadoraDAL::GetXMLFinanceiroBloqueado(const QString &ID_Operadora, const QString &ID_Trimestre)
{
    const QVariant bloqueio = readColumn(
        u"Bloquear_envio_financeiro"_s, ID_Operadora, ID_Trimestre, u"ler o bloqueio do envio financeiro"_s);
    return KVString::ToBoolean(bloqueio.toString());
}

// The query comes back already open, and holds no row when the current pair has none, so the
// caller must test Eof before reading.
TKVQueryPtr TOperadoraDAL::ListaAtual()
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"select id_operadora, nome, nome_fantasia, cpf_cnpj from Operadora where id_operadora = :pId_Operadora"
        u" and id_trimestre = :pId_Trimestre"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->Open(u"ler a operadora"_s);
    return q;
}

// Finds the operator's highest quarter other than the given one, which need not be an earlier one:
// with 200901, 200902 and 200904 stored, 200904 leads to 200902, but 200901 leads to 200904. The
// model changes only when a row is found.
bool TOperadoraDAL::FindLast(TOperadoraModel &Model, const QString &ID_Operadora, const QString &ID_Trimestre)
{
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL = QStringList{
        u"select * from operadora where id_operadora = :pid_operadora and id_trimestre ="_s,
        u"(select max(id_trimestre) from operadora where id_operadora = :pid_operadora and id_trimestre <> :pid_trimestre)"_s,
    };
    // One binding serves both places where the statement names pid_operadora. When the operator
    // has no other quarter, max gives null, which equals no row, and the method returns false.
    q->SetParam(u"pid_operadora"_s, ID_Operadora);
    q->SetParam(u"pid_trimestre"_s, ID_Trimestre);
    q->Open(u"ler o último trimestre da operadora"_s);
    if (q->Eof())
        return false;
    Model.GetValuesFromDataset(*q);
    return true;
}

// New rows are checked for identity, existing ones for address and contact data, and the last
// group of checks applies to both. The result looks at the whole of m_alerts, so an alert already
// there before the call also makes it false.
bool TOperadoraBLL::IsValid(TOperadoraModel &Model, bool isInserting)
{
    auto blank = [&](const QString &name) { return KVString::Empty(Model.AsString(name)); };
    const QString idOperadora = Model.AsString(u"id_operadora"_s);
    const QString idTrimestre = Model.AsString(u"id_trimestre"_s);

    if (isInserting) {
        // A code of six zeros counts as not given, the same as an empty one.
        if (KVString::Empty(idOperadora) || idOperadora == u"000000"_s)
            m_alerts.AddError(u"O Registro ANS não foi informado."_s);
        if (KVString::Empty(idTrimestre))
            m_alerts.AddError(u"O Trimestre não foi informado."_s);
        Require(KVValid::ValidCNPJ(Model.AsString(u"cpf_cnpj"_s), false));
        // A quarter without a chart of accounts cannot be opened. The advice to update the program
        // is added only when AlemDaVersao holds for that quarter.
        if (TPlanoContaPeriodoDAL().GetPlanoContaIDFromPeriodo(idTrimestre).isEmpty())
            m_alerts.AddError(u"Não existe Plano de Contas definido para o trimestre "_s + idTrimestre +
                              u". Este trimestre não pode ser criado."_s +
                              (TPlanoContaPeriodoDAL::AlemDaVersao(idTrimestre)
                                   ? u" "_s + TPlanoContaPeriodoDAL::MensagemAtualizarPrograma()
                                   : QString()));
        // The pair is the key of the table, so a second row for it is refused here, before an
        // insert is tried.
        if (TOperadoraDAL().ExisteOperadoraCompetencia(idOperadora, idTrimestre))
            m_alerts.AddError(u"A Operadora e o Trimestre Informado já Existem !"_s);
    } else {
        // InserirOperadora stores no city or correspondence address, so a full address is asked
        // for only once the row exists.
        if (blank(u"endereco"_s))
            m_alerts.AddError(u"O Endereço não foi informado."_s);
        if (blank(u"bairro"_s))
            m_alerts.AddError(u"O Bairro não foi informado."_s);
        Require(KVValid::ValidCEP(Model.AsString(u"cep"_s), true));
        Require(KVValid::ValidEmail(Model.AsString(u"email"_s), true));
        Require(KVValid::ValidMunicipio(Model.AsInteger(u"id_municipio"_s), true));
        if (blank(u"endereco_correspondencia"_s))
            m_alerts.AddError(u"O Endereço de Correspondência não foi informado."_s);
        if (blank(u"bairro_correspondencia"_s))
            m_alerts.AddError(u"O Bairro de Correspondência não foi informado."_s);
        Require(KVValid::ValidCEP(Model.AsString(u"cep_correspondencia"_s), true));
        // Tested directly rather than through Require, so that the message names the
        // correspondence city and not the one checked above.
        if (!KVValid::ValidMunicipio(Model.AsInteger(u"id_municipio_correspondencia"_s), true))
            m_alerts.AddError(u"O Município de Correspondência não foi informado."_s);
    }

    // A saved registration needs its company name: the filings carry it. A new
    // operator-and-quarter row gets its name later, in the registration dialog.
    Require(KVValid::ValidRazaoSocial(Model.AsString(u"nome"_s), !isInserting));
    if (blank(u"nome_fantasia"_s))
        m_alerts.AddError(u"O Nome fantasia não foi informado."_s);
    if (blank(u"id_natureza_juridica"_s))
        m_alerts.AddError(u"A Natureza Jurídica não foi informada."_s);
    if (blank(u"id_modalidade"_s))
        m_alerts.AddError(u"A Modalidade não foi informada."_s);
    if (blank(u"id_segmentacao"_s))
        m_alerts.AddError(u"A Segmentação não foi informada."_s);
    // The pair is checked only when both codes were given (a missing one has been said);
    // a modality that has no segmentation at all is itself the fault.
    if (!blank(u"id_modalidade"_s) && !blank(u"id_segmentacao"_s)) {
        const QString modalidade = Model.AsString(u"id_modalidade"_s);
        TEnquadramentoBLL regra;
        QStringList segmentacoes;
        regra.GetListaSegmentacao(segmentacoes, modalidade);
        // With an empty list the pair is not tested, so the user gets one message about the
        // modality. Otherwise the alerts of regra are copied over as text, because regra and its
        // list end with this block.
        if (segmentacoes.isEmpty())
            m_alerts.AddError(u"A Modalidade("_s + modalidade + u") informada não existe."_s);
        else if (!regra.IsValid(TEnquadramentoModel(modalidade, Model.AsString(u"id_segmentacao"_s))))
            m_alerts.AddError(regra.GetAlertList().ToStringMessage());
    }
    return m_alerts.Count() == 0;
}
