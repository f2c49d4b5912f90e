/*
 * Reads a text file of coverage amounts, adds them up per account and field in memory, and stores
 * them once the whole file has passed. The constructor loads the quarter's accounts with their
 * types, and lerLinha checks each line against them. Good lines go into m_somas and bad ones into
 * the error list, so one run reports all the rejected lines it meets. Importar calls gravar when
 * no line was rejected; gravar then goes through the quarter's rows and writes each through
 * CoberturaAssistencialQuadro.
 */
#include "financial/coverage/importar_cobertura_assistencial.h"

#include "entities/quadros/cobert_assist_entity.h"
#include "financial/coverage/cobertura_assistencial_quadro.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/zq_lib.h"
#include "framework/files/kv_text_file.h"
#include "framework/files/zq_importa_erro.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_currency.h"
#include "framework/system/kv_system_strings.h"

using namespace Qt::StringLiterals;

namespace {

// The amount of a field to the cent: a text that is no number (for instance with a
// thousands separator) counts as 0.
TKVCurrency valorCobertura(const QString &campo) { return KVString::ToAmount(campo.trimmed(), 2); }

} // namespace

// The accounts are read once, so rows added to the quarter later are unknown to this object.
TImportarCoberturaAssistencial::TImportarCoberturaAssistencial(const QString &ID_Trimestre)
    : m_id_Trimestre(ID_Trimestre), m_zqImportaErro(std::make_unique<TZQImportaErro>())
{
    TKVQueryPtr q = KVData::CreateQuery(u"Select ID_Conta, Tipo From  Cobert_Assist "
                                        "Where ID_Operadora =:pID_Operadora and ID_Trimestre = :pID_Trimestre"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    // Must follow AtribuiOperadoraTrimestre, so that the quarter given to the constructor is the
    // one that counts.
    q->SetParam(u"pID_Trimestre"_s, m_id_Trimestre);
    q->Open(u"ler as contas da cobertura assistencial"_s);
    for (; !q->Eof(); q->Next())
        m_dadosConta.insert(q->FieldByName(u"ID_Conta"_s).toString().trimmed(),
                            q->FieldByName(u"Tipo"_s).toString().trimmed());
}

TImportarCoberturaAssistencial::~TImportarCoberturaAssistencial() = default;

// RO is stored as RE, so lines with either code add up in the same column. CC depends on the
// quarter: 201804 gives an empty result, 201901 gives CC.
QString TImportarCoberturaAssistencial::Modo(const QString &Codigo, const QString &Trimestre)
{
    const QString c = Codigo.trimmed().toUpper();
    if (c == u"RP"_s || c == u"RC"_s || c == u"RE"_s || c == u"IE"_s)
        return c;
    if (c == u"RO"_s)
        return u"RE"_s;
    if (c == u"CC"_s && Trimestre >= u"201901"_s)
        return c;
    return {};
}

void TImportarCoberturaAssistencial::rejeitar(int numero, const QString &linha, const QString &mensagem)
{
    m_hasError = true;
    m_zqImportaErro->AddError(numero, linha, mensagem);
}

// The checks run from layout to account, and the first failure rejects the line and returns.
// m_somas is touched after the last check, so a rejected line adds nothing.
void TImportarCoberturaAssistencial::lerLinha(int numero, const QString &original)
{
    // Quotes are no part of the values; the error list shows the line as it stands.
    const QString linha = QString(original).remove(u'"');
    const QStringList campos = linha.split(u';');
    const int n = static_cast<int>(campos.size());
    if (n != 8 && n != 3) {
        rejeitar(numero,
                 original,
                 u"Layout do arquivo para linha está incorreto deveria ter 8 ou 3 campos, está com: "_s +
                     QString::number(n));
        return;
    }
    const QString conta = campos.at(0).trimmed();
    if (!KVString::IsNumeric(conta)) {
        rejeitar(numero, original, u"A Conta possui caracterer inválido : "_s + conta);
        return;
    }
    const QString codigo = campos.at(1).trimmed();
    const QString modo = Modo(codigo, m_id_Trimestre);
    if (modo.isEmpty()) {
        rejeitar(
            numero,
            original,
            u"Tipo inválido : "_s + codigo +
                (m_id_Trimestre <= u"201804"_s
                     ? u". Tipos aceitos RP-Rede própria, RC-Rede Contradata, RE-Reembolso ou IE-Intercambio eventual "_s
                     : u". Tipos aceitos RP-Rede própria, RC-Rede Contradata, RE-Reembolso, IE-Intercambio eventual ou "
                       "CC-Corresponsabilidade Cedida"_s));
        return;
    }
    // From 201901 on the quarter's accounts are looked up with an X as fourth character: 411211
    // becomes 411X11. Accounts that differ in that digit alone therefore share one row and their
    // amounts are added. Messages keep the account as the file has it.
    QString contaTrimestre = conta;
    if (m_id_Trimestre >= u"201901"_s && contaTrimestre.size() >= 4)
        contaTrimestre[3] = u'X';
    const auto tipo = m_dadosConta.constFind(contaTrimestre);
    if (tipo == m_dadosConta.cend()) {
        rejeitar(numero, original, u"Conta inválida : "_s + conta);
        return;
    }
    // Any type but "O" is treated as medical and needs all eight fields, because the loop below
    // reads fields 2 to 7.
    const bool medica = tipo.value() != u"O"_s;
    if (medica && n != 8) {
        rejeitar(
            numero,
            original,
            u"A conta "_s + conta +
                u" é de assistência médico-hospitalar e a linha deve ter 8 campos (conta, tipo e os seis valores), "
                "está com: "_s +
                QString::number(n));
        return;
    }
    // Sums are kept under the changed account, the form gravar looks up. Repeated lines
    // accumulate: 10.00 and 5.50 for the same account and mode give 15.50.
    QMap<QString, TKVCurrency> &somas = m_somas[contaTrimestre];
    if (medica) {
        const QStringList &familias = CoberturaAssistencialQuadro::FamiliasMedicas();
        // Field 2 + i belongs to family i, so with mode RP field 2 goes to valorConsultaRP and
        // field 7 to valorDespesasRP.
        for (int i = 0; i < familias.size(); ++i)
            somas[familias[i] + modo] += valorCobertura(campos.at(2 + i));
    } else {
        somas[CoberturaAssistencialQuadro::FamiliaOdontologica() + modo] += valorCobertura(campos.at(2));
    }
}

// Flag, sums and error list are reset first, so the same object can import again without counting
// an earlier file twice.
void TImportarCoberturaAssistencial::Importar(const QString &NomeArquivo)
{
    m_hasError = false;
    m_somas.clear();
    m_zqImportaErro = std::make_unique<TZQImportaErro>();
    try {
        TKVTextFile arquivo(NomeArquivo, TModeFile::tmfOpenRead);
        arquivo.SkipBlankLines = true;
        if (!arquivo.Open())
            throw EKVError(u"Não foi possível abrir o arquivo "_s + NomeArquivo);
        bool primeira = true;
        while (!arquivo.Eof()) {
            const QString lida = arquivo.ReadLine();
            // Lines of blanks are skipped before the header test, so the header is the first line
            // with content.
            if (KVString::Trim(lida).isEmpty())
                continue;
            if (primeira && m_primeiraLinhaCabecalho) {
                primeira = false;
                continue;
            }
            primeira = false;
            lerLinha(arquivo.GetCurrentLineNumber(), lida);
        }
        arquivo.Close();
    } catch (const std::exception &e) {
        throw EKVError(QString::fromUtf8(e.what()));
    }
    if (!m_hasError)
        gravar();
}

// Rows the file does not mention are zeroed too, so the file replaces the quarter's values and
// does not add to them. An exception leaves before Commit.
void TImportarCoberturaAssistencial::gravar() const
{
    TKVTransaction transacao;
    TKVMemTable tabela;
    CoberturaAssistencialQuadro::Carregar(tabela, QString());
    TCobert_AssistDAL dal;
    for (tabela.First(); !tabela.Eof(); tabela.Next()) {
        tabela.Edit();
        dal.ZerarValores(tabela);
        const auto somas = m_somas.constFind(tabela.FieldByName(u"id_conta"_s).toString().trimmed());
        if (somas != m_somas.cend())
            for (auto it = somas->cbegin(); it != somas->cend(); ++it)
                tabela.SetFieldByName(it.key(), it.value());
        // The totals must be recalculated after the sums are set and before Gravar, which writes
        // the total columns along with the others.
        dal.CalcularTotaisCoberturaAssistencial(tabela);
        CoberturaAssistencialQuadro::Gravar(tabela);
    }
    transacao.Commit();
}
