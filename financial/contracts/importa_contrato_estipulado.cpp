/*
 * Turns a text file into checked lines in memory and, as a separate step, into the quarter's rows.
 * Importar clears the earlier result and passes each line that is not blank to lerLinha, which
 * either adds it to m_tbTemp or records its messages and sets m_hasError. The caller then looks at
 * the result and calls salvar, which refuses to run while that flag is set. Checking goes on after
 * a bad line, so one pass reports the errors of the whole file.
 */
#include "financial/contracts/importa_contrato_estipulado.h"

#include "entities/model/zq_lib.h"
#include "financial/arquivo_importado.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_lib.h"
#include "framework/files/kv_text_file.h"
#include "framework/files/zq_importa_erro.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {

// The code of the counterpart and the amount.
constexpr int kCamposContratoEstipulado = 2;

} // namespace

TImportaContratoEstipulado::TImportaContratoEstipulado(bool FirstLineIsHeader)
    : m_firstLineIsHeader(FirstLineIsHeader), m_zqImportaErro(std::make_unique<TZQImportaErro>())
{
}

// Defined here because the header only declares TZQImportaErro, and unique_ptr needs the complete
// type to delete it.
TImportaContratoEstipulado::~TImportaContratoEstipulado() = default;

// Checks in stages: field count, then form of code and amount, then the database, then duplicates.
// A stage is reached only when the one before found nothing, so the query gets only a numeric code
// of 6 or 14 characters.
void TImportaContratoEstipulado::lerLinha(int numero, const QString &original)
{
    // Quotes are no part of the values; the error list shows the line as it stands.
    const QString linha = QString(original).remove(u'"');
    QStringList campos = linha.split(u';');
    // Drops empty fields left by extra separators at the end, but never goes below two:
    // "123456;100;;" splits into four fields and ends with two, while "123456;" keeps its empty
    // amount for the check below. "123456;100;x" stays at three and is refused.
    while (campos.size() > kCamposContratoEstipulado && campos.last().trimmed().isEmpty())
        campos.removeLast();
    QStringList mensagens;
    if (campos.size() != kCamposContratoEstipulado) {
        mensagens << u"Layout do arquivo para linha "_s + QString::number(numero) + u" está incorreto. Deveria ter "_s +
                         QString::number(kCamposContratoEstipulado) + u" campos. Contém: "_s +
                         QString::number(campos.size()) + u" campo."_s;
    } else {
        const QString codigo = campos.at(0).trimmed();
        const QString valorTexto = campos.at(1);
        const QString valor = KVString::StringValueParser(valorTexto);
        // At most one message comes from the code, and the amount is tested apart from it, so a
        // line can report both.
        if (codigo.size() != 6 && codigo.size() != 14)
            mensagens << u"O código da operadora ou CNPJ informado deve conter 6 ou 14 dígitos. Contém: "_s +
                             QString::number(codigo.size());
        else if (codigo.size() == 6 && !KVString::IsNumeric(codigo))
            mensagens << u"O código da operadora deve ser numérico"_s;
        else if (codigo.size() == 14 && !KVString::IsNumeric(codigo))
            mensagens << u"O CNPJ deve ser numérico"_s;
        if (!KVString::IsDecimal(valor))
            mensagens << u"O valor informado é inválido. Informado: "_s + valorTexto;
        if (mensagens.isEmpty()) {
            const bool porRegistro = codigo.size() == 6;
            TKVQueryPtr q = KVData::CreateQuery(
                porRegistro ? u"select * from tb_operadora where id_operadora = :pid_operadora"_s
                            : u"select * from tb_operadora where cpf_cnpj = :pcnpj"_s);
            q->SetParam(porRegistro ? u"pid_operadora"_s : u"pcnpj"_s, codigo);
            q->Open(u"consultar a operadora do contrato estipulado"_s);
            if (q->Eof()) {
                mensagens << u"Instituição não está cadastrada para o contrato estipulado."_s + codigo;
            } else {
                // Registration and CNPJ are taken from the register and not from the line, so both
                // are known whichever one the file gave. That lets a line with the registration
                // and a later one with the CNPJ of the same operator be recognised as duplicates.
                const QString registro = q->FieldByName(u"id_operadora"_s).toString().trimmed();
                const QString cnpj = q->FieldByName(u"cpf_cnpj"_s).toString().trimmed();
                // As in the dialog: the counterparts are other operators.
                if (registro == TKVApplication::GetInstance()->GetVar(KVAppVars::IdOperadora).toString())
                    mensagens << u"Não pode fazer apontamento para a própria operadora."_s;
                // Compares with the lines accepted so far, so the first occurrence stays and the
                // later one is reported, with two messages when both registration and CNPJ match.
                for (const TLinhaAceita &aceita : m_tbTemp) {
                    if (aceita.id_operadora_ans == registro)
                        mensagens << u"Operadora ANS informada mais de uma vez. Informada: "_s +
                                         KVString::FormatMask(registro, TFormatMask::fmRegistroANS);
                    // Without the test for an empty CNPJ, two different operators registered
                    // without one would be taken for the same.
                    if (!cnpj.isEmpty() && aceita.cnpj == cnpj)
                        mensagens << u"CNPJ informado mais de uma vez. Informado: "_s +
                                         KVString::FormatMask(cnpj, TFormatMask::fmCNPJ);
                }
                if (mensagens.isEmpty()) {
                    TKVCurrency total;
                    TKVCurrency::TryParse(valor, total);
                    // The amount is kept rounded to the cent, as salvar writes it: 10.236 becomes
                    // 10.24.
                    m_tbTemp.push_back({registro, cnpj, total.RoundTo(2)});
                }
            }
        }
    }
    if (!mensagens.isEmpty()) {
        m_hasError = true;
        m_zqImportaErro->AddError(numero, original, mensagens.join(u"\n"_s));
    }
}

bool TImportaContratoEstipulado::Importar(const QString &NomeArquivo)
{
    // Everything from an earlier run is dropped, so the object can import again. The error list is
    // a new object, so a reference taken from Erros() before this call is no longer valid.
    m_hasError = false;
    m_tbTemp.clear();
    m_zqImportaErro = std::make_unique<TZQImportaErro>();
    try {
        TKVTextFile arquivo(NomeArquivo, TModeFile::tmfOpenRead);
        arquivo.SkipBlankLines = true;
        arquivo.FirstLineIsHeader = m_firstLineIsHeader;
        if (!arquivo.Open())
            throw EKVError(u"Não foi possível abrir o arquivo."_s);
        SubjectInfo().Max = 100;
        SubjectInfo().Position = 0;
        while (!arquivo.Eof()) {
            const QString lida = arquivo.ReadLine();
            // Progress moves before the blank test below, so skipped lines count as well.
            SubjectInfo().Position = arquivo.GetReadParcent();
            NotifyObservers();
            // Lets the window repaint during the loop but holds back clicks and keys, so the user
            // cannot start another action while m_tbTemp is being filled.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (KVString::Trim(lida).isEmpty())
                continue;
            // The number comes from the file reader, and the line is passed unchanged for the
            // error list.
            lerLinha(arquivo.GetCurrentLineNumber(), lida);
        }
        arquivo.Close();
    } catch (const std::exception &e) {
        // Raised again with the file name in front of the cause, which covers faults in checking a
        // line as well as in reading it.
        throw EKVError(u"Ocorreu um erro durante a leitura do arquivo."_s + u"\n"_s + NomeArquivo + u"\n"_s +
                       QString::fromUtf8(e.what()));
    }
    return m_hasError;
}

void TImportaContratoEstipulado::salvar() const
{
    if (m_hasError)
        throw EKVError(ArquivoImportado::MensagemComErros());
    // Delete and inserts share this transaction, so a failing insert does not leave the quarter
    // without its old rows. With no accepted lines nothing is inserted and the quarter ends up
    // empty.
    TKVTransaction transacao;
    TKVQueryPtr del = KVData::CreateQuery(
        u"Delete from contrato_estipulado where id_operadora = :pID_operadora and id_trimestre = :pid_trimestre"_s);
    TZQLib::AtribuiOperadoraTrimestre(*del);
    del->ExecSQL(u"excluir os contratos estipulados do trimestre"_s);
    qint64 id = TZQLib::GetSYSSequence(u"Contrato_Estipulado"_s);
    TKVQueryPtr ins = KVData::CreateQuery(u"insert into contrato_Estipulado (Contrato_EstipuladoID, id_operadora, "
                                          u"id_trimestre, id_operadora_ans, Total) values ("
                                          ":pID, :pId_Operadora, :pid_trimestre, :pID_operadora_ans, :pTotal)"_s);
    // One prepared insert serves all lines; its parameters are set again on each pass.
    for (const TLinhaAceita &l : m_tbTemp) {
        TZQLib::AtribuiOperadoraTrimestre(*ins);
        ins->SetParam(u"pID"_s, id++);
        ins->SetParam(u"pID_operadora_ans"_s, l.id_operadora_ans);
        ins->SetParam(u"pTotal"_s, l.valorReceber.ToDecimalText(2));
        ins->ExecSQL(u"incluir o contrato estipulado da operadora "_s + l.id_operadora_ans);
    }
    transacao.Commit();
}
