/*
 * Loads the accounts of a chart into PlanoContaEstrutura and looks them up. InstalarSeVazio leaves
 * a filled chart alone and otherwise goes through CriarNovo, which takes the text from the
 * embedded resource or, failing that, from the reference folder. The whole text is checked before
 * the transaction opens, so a damaged one changes no row; only then are the old accounts replaced.
 */
#include "entities/accounting/plano_conta_estrutura_entity.h"

#include "entities/accounting/plano_conta_periodo_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/files/kv_patterns.h"
#include "framework/files/kv_reference_folder.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/validation/kv_valid_digits.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace {

const QString kHeader = QStringLiteral("CODIGO;DESCRICAO;SINAL DIOPS");

struct TContaPlano {
    QString conta;
    QString descricao;
    QString sinal;
};

// Builds the error and leaves the throw to the caller. Its closing words hold because readChart
// runs before the first write.
EKVError damaged(const QString &origem, int line, const QString &why)
{
    return EKVError(QStringLiteral("O plano de contas %1 está danificado na linha %2: %3. Nada foi gravado.")
                        .arg(origem)
                        .arg(line)
                        .arg(why));
}

// Every account of the chart, or an error naming the first damaged line.
QList<TContaPlano> readChart(const QByteArray &bytes, const QString &origem)
{
    const KVReferenceFolder::TReferenceLines text = KVReferenceFolder::DecodeLines(bytes, false);
    // With no lines but an invalid UTF-8 line number, the text is not reported as empty; the check
    // after the loop names that line instead.
    if (text.lines.isEmpty() && text.invalidUtf8Line == 0)
        throw EKVError(QStringLiteral("O plano de contas %1 está vazio. Nada foi gravado.").arg(origem));
    QList<TContaPlano> accounts;
    QSet<QString> seen;
    for (int i = 0; i < text.lines.size(); ++i) {
        const int number = i + 1;
        const QString &line = text.lines[i];
        // The header is optional and is skipped only as the exact first line. Anywhere else it
        // fails the digits check, because CODIGO is not a number.
        if (i == 0 && line == kHeader)
            continue;
        const QStringList fields = line.split(QLatin1Char(';'));
        // A semicolon inside a description is not supported: "11;Caixa;Bancos;+" splits into 4
        // fields and is refused.
        if (fields.size() != 3)
            throw damaged(origem,
                          number,
                          QStringLiteral("a linha deve ter 3 campos separados por \";\" e tem %1").arg(fields.size()));
        TContaPlano a;
        // Trimmed and cut before the checks, so duplicates are found on the value that is stored:
        // two codes that differ only after the 20th digit count as the same account.
        a.conta = KVString::Trim(fields[0]).left(20);
        if (a.conta.isEmpty() || !KVValidDigits::AllDigits(a.conta))
            throw damaged(
                origem, number, QStringLiteral("o código da conta \"%1\" deve ter somente dígitos").arg(fields[0]));
        if (seen.contains(a.conta))
            throw damaged(origem, number, QStringLiteral("a conta %1 aparece mais de uma vez").arg(a.conta));
        seen.insert(a.conta);
        a.descricao = KVString::Trim(fields[1]).left(120);
        // The sign is kept as written (" +-" gives " +").
        a.sinal = fields[2].left(2);
        accounts << a;
    }
    // Tested after the loop, so damage in the decoded lines is reported ahead of the encoding
    // error.
    if (text.invalidUtf8Line != 0)
        throw damaged(origem, text.invalidUtf8Line, QStringLiteral("texto que não é UTF-8 válido"));
    return accounts;
}

} // namespace

// The three overloads form a chain: the one with only the account adds the selected quarter, the
// next turns the quarter into a chart id, and this one queries. The given description comes back
// when the chart does not have the account.
QString TPlanoContaEstruturaDAL::GetDescricaoContaPadrao(const QString &conta,
                                                         const QString &planoContaID,
                                                         const QString &descricao)
{
    TKVQueryPtr q = KVData::CreateQuery(QStringLiteral(
        "select descricao from PlanoContaEstrutura where PlanoContaID = :pPlanoContaID and ID_Conta = :pConta"));
    q->SetParam(QStringLiteral("pPlanoContaID"), planoContaID);
    q->SetParam(QStringLiteral("pConta"), conta);
    q->Open(QStringLiteral("ler a descrição da conta"));
    return q->Eof() ? descricao : q->FieldByName(QStringLiteral("descricao")).toString();
}

// An account that is not in the quarter's chart gives "?".
QString TPlanoContaEstruturaDAL::GetDescricaoContaPadrao(const QString &conta, const QString &idTrimestre)
{
    TPlanoContaPeriodoDAL periodos;
    return GetDescricaoContaPadrao(conta, periodos.GetPlanoContaIDFromPeriodo(idTrimestre), QStringLiteral("?"));
}

QString TPlanoContaEstruturaDAL::GetDescricaoContaPadrao(const QString &conta)
{
    return GetDescricaoContaPadrao(conta, TKVApplication::GetInstance()->GetVar(KVAppVars::IdTrimestre).toString());
}

bool TPlanoContaEstruturaDAL::ContaExists(const QString &planoContaID, const QString &conta)
{
    TKVQueryPtr q = KVData::CreateQuery(QStringLiteral(
        "select ID_conta from PlanoContaEstrutura where PlanoContaID = :pPlanoContaID and ID_conta = :pConta"));
    q->SetParam(QStringLiteral("pPlanoContaID"), planoContaID);
    q->SetParam(QStringLiteral("pConta"), conta);
    q->Open(QStringLiteral("procurar a conta no plano de contas"));
    return !q->Eof();
}

// Removes the accounts only; the chart's row in PlanoConta stays. CriarNovo calls this inside its
// transaction, so the delete is committed together with the new rows.
void TPlanoContaEstruturaDAL::DeletarPlanoContaEstrutura(const QString &planoContaID)
{
    TKVQueryPtr q = KVData::CreateQuery(
        QStringLiteral("delete from PlanoContaEstrutura where PlanoContaID = :pPlanoContaID"));
    q->SetParam(QStringLiteral("pPlanoContaID"), planoContaID);
    q->ExecSQL(QStringLiteral("apagar as contas do plano de contas"));
}

QString TPlanoContaEstruturaDAL::TituloProgresso(const QString &descricaoPlano)
{
    QString caption = descricaoPlano;
    // Only the first "472" is replaced, and only in the caption: "RN 472" shows as "Criando Plano
    // de Contas RN 528", while the stored description is not changed.
    const qsizetype at = caption.indexOf(QStringLiteral("472"));
    if (at >= 0)
        caption.replace(at, 3, QStringLiteral("528"));
    return QStringLiteral("Criando Plano de Contas ") + caption;
}

QString TPlanoContaEstruturaDAL::ArquivoPlano(const QString &nomeRecurso)
{
    return nomeRecurso + QStringLiteral(".txt");
}

namespace {
QString planoNaoInstalado(const QString &nomeRecurso, const QString &descricaoPlano)
{
    // Both values go into one arg call, so a "%1" or "%2" inside the description is not taken for
    // a placeholder.
    return QStringLiteral("O plano de contas %1 não está instalado: %2.")
        .arg(descricaoPlano, KVReferenceFolder::MissingFileText(TPlanoContaEstruturaDAL::ArquivoPlano(nomeRecurso)));
}
} // namespace

QString TPlanoContaEstruturaDAL::DescricaoArquivoPlano(const QString &nomeRecurso, const QString &descricaoPlano)
{
    return QStringLiteral("O arquivo %1 é o plano de contas padrão da ANS (%2) em texto, com uma linha "
                          "\"conta;descrição;sinal\" por conta e o sinal +, - ou +-: em UTF-8 com marca de ordem de "
                          "bytes e a primeira linha \"CODIGO;DESCRICAO;SINAL DIOPS\", ou em Windows-1252.")
        .arg(ArquivoPlano(nomeRecurso), descricaoPlano);
}

QString TPlanoContaEstruturaDAL::MensagemPlanoNaoInstalado(const QString &nomeRecurso, const QString &descricaoPlano)
{
    return planoNaoInstalado(nomeRecurso, descricaoPlano) + QLatin1Char(' ') +
           DescricaoArquivoPlano(nomeRecurso, descricaoPlano) + QLatin1Char(' ') + KVReferenceFolder::FolderHint();
}

bool TPlanoContaEstruturaDAL::TemContas(const QString &planoContaID)
{
    // One row is enough to answer, so the query stops at the first account.
    TKVQueryPtr q = KVData::CreateQuery(
        QStringLiteral("select first 1 ID_Conta from PlanoContaEstrutura where PlanoContaID = :pPlanoContaID"));
    q->SetParam(QStringLiteral("pPlanoContaID"), planoContaID);
    q->Open(QStringLiteral("ler as contas do plano de contas"));
    return !q->Eof();
}

// Returns an empty text when there is nothing to report: the id is blank, the chart already has
// accounts, or the load worked. Otherwise it returns the message for the user in place of raising
// EKVError from the load.
QString TPlanoContaEstruturaDAL::InstalarSeVazio(const QString &planoContaID, IObserver *observer)
{
    const QString id = KVString::Trim(planoContaID);
    if (id.isEmpty() || TemContas(id))
        return QString();
    TKVQueryPtr q = KVData::CreateQuery(
        QStringLiteral("select Descricao from PlanoConta where PlanoContaID = :pPlanoContaID"));
    q->SetParam(QStringLiteral("pPlanoContaID"), id);
    q->Open(QStringLiteral("ler a descrição do plano de contas"));
    const QString lida = q->Eof() ? QString() : KVString::Trim(q->FieldValue(0).toString());
    // Releases the finished lookup before CriarNovo starts its own transaction.
    q.reset();
    const QString descricao = lida.isEmpty() ? id : lida;
    // The id fixes the resource and file names: chart "10" is looked for as ":/planos/PLANO_10"
    // and then as "PLANO_10.txt".
    const QString recurso = QStringLiteral("PLANO_") + id;
    const bool noPrograma = QFile::exists(QStringLiteral(":/planos/") + recurso);
    if (!noPrograma && KVReferenceFolder::FindFile(ArquivoPlano(recurso)).isEmpty())
        return MensagemPlanoNaoInstalado(recurso, descricao);
    try {
        CriarNovo(id, recurso, descricao, observer);
    } catch (const EKVError &e) {
        return e.message() + QLatin1Char(' ') + KVReferenceFolder::FolderHint();
    }
    // Checks the table again because a text with nothing but the header passes readChart and
    // leaves the chart without accounts.
    return TemContas(id) ? QString() : MensagemPlanoNaoInstalado(recurso, descricao);
}

void TPlanoContaEstruturaDAL::CriarNovo(const QString &planoContaID,
                                        const QString &nomeRecurso,
                                        const QString &descricaoPlano,
                                        IObserver *observer)
{
    // The embedded chart wins over a file of the same name in the reference folder. The resource
    // name or the file path goes along as the origin that error messages show.
    QFile resource(QStringLiteral(":/planos/") + nomeRecurso);
    if (resource.open(QIODevice::ReadOnly)) {
        CriarNovo(planoContaID, resource.readAll(), nomeRecurso, descricaoPlano, observer);
        return;
    }
    const QString path = KVReferenceFolder::FindFile(ArquivoPlano(nomeRecurso));
    if (path.isEmpty())
        throw EKVError(planoNaoInstalado(nomeRecurso, descricaoPlano) + QStringLiteral(" Nada foi gravado. ") +
                       DescricaoArquivoPlano(nomeRecurso, descricaoPlano) + QLatin1Char(' ') +
                       KVReferenceFolder::FolderHint());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EKVError(QStringLiteral("O plano de contas %1 não pôde ser lido: %2. Nada foi gravado.")
                           .arg(QDir::toNativeSeparators(path), file.errorString()));
    CriarNovo(planoContaID, file.readAll(), QDir::toNativeSeparators(path), descricaoPlano, observer);
}

void TPlanoContaEstruturaDAL::CriarNovo(const QString &planoContaID,
                                        const QByteArray &conteudo,
                                        const QString &origem,
                                        const QString &descricaoPlano,
                                        IObserver *observer)
{
    // Must stay ahead of the transaction and the delete: an error here leaves the stored chart as
    // it was.
    const QList<TContaPlano> accounts = readChart(conteudo, origem);
    TSubject progress;
    if (observer)
        progress.AddObserver(observer);
    progress.SubjectInfo().Text = TituloProgresso(descricaoPlano);
    // Positions run from 0, so with 3 accounts Max is 2 and the last row reaches it.
    progress.SubjectInfo().Max = static_cast<int>(accounts.size()) - 1;

    TKVTransaction transaction;
    // Keys taken before the delete, so a reloaded chart gets new ones.
    qint64 id = KVData::GetNextId(QStringLiteral("PlanoContaEstrutura"), QStringLiteral("PlanoContaEstruturaID"));
    DeletarPlanoContaEstrutura(planoContaID);
    // One statement serves all the rows; each pass sets its five parameters again before running
    // it.
    TKVQueryPtr ins = KVData::CreateQuery();
    ins->SQL = QStringList{
        QStringLiteral(
            "insert into PlanoContaEstrutura (PlanoContaEstruturaID, PlanoContaID, ID_Conta, Descricao, Sinal)"),
        QStringLiteral("values (:pPlanoContaEstruturaID, :pPlanoContaID, :pID_Conta, :pDescricao,:pSinal)")};
    for (int i = 0; i < accounts.size(); ++i) {
        const TContaPlano &a = accounts[i];
        ins->SetParam(QStringLiteral("pPlanoContaEstruturaID"), id++);
        ins->SetParam(QStringLiteral("pPlanoContaID"), planoContaID);
        ins->SetParam(QStringLiteral("pID_Conta"), a.conta);
        ins->SetParam(QStringLiteral("pDescricao"), a.descricao);
        ins->SetParam(QStringLiteral("pSinal"), a.sinal);
        ins->ExecSQL(QStringLiteral("gravar a conta %1 do plano de contas").arg(a.conta));
        progress.SubjectInfo().Position = i;
        progress.NotifyObservers();
    }
    // Reached only after the last insert, so the delete and the new accounts take effect together.
    transaction.Commit();
}
