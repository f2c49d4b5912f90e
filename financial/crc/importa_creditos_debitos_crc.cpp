/*
 * Reads a text file line by line into m_linhas and replaces the quarter's rows only when the whole
 * file passed. Executar drives the run: lerLinha checks one line with NormalizarRegistro and
 * LerValor, then either adds a finished model to m_linhas or an entry to m_zqImportaErro. Reading
 * goes on after a bad line, so one run reports the faults of the whole file. gravar runs last and
 * relies on m_linhas holding accepted lines only.
 */
#include "financial/crc/importa_creditos_debitos_crc.h"

#include "financial/crc/creditos_debitos_crc_dao.h"
#include "financial/crc/creditos_debitos_crc_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_windows_application.h"
#include "framework/files/kv_text_file.h"
#include "framework/files/zq_importa_erro.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/validation/kv_valid.h"

#include <QHash>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The registration plus nine amounts. A line with more fields is accepted and the extra ones are
// not read. The message in lerLinha spells out the 10, so both must change together.
constexpr int kCrcCampos = 10;
// REGISTRO_ANS holds six characters.
constexpr int kTamanhoRegistro = 6;
const QString kCrcSemCadastro = u" - Cadastrar em OPS e Não OPS"_s;

} // namespace

// The error list exists from the start because ImportaErro() dereferences the pointer even before
// a first run.
TImportaCreditosDebitosCRC::TImportaCreditosDebitosCRC() : m_zqImportaErro(std::make_unique<TZQImportaErro>()) {}

// Defined here because the header only forward-declares TZQImportaErro, and unique_ptr needs the
// complete type to delete it.
TImportaCreditosDebitosCRC::~TImportaCreditosDebitosCRC() = default;

// On false Valor keeps what it had; it is assigned only once the text has passed every check.
bool TImportaCreditosDebitosCRC::LerValor(const QString &Campo, TKVCurrency &Valor)
{
    const QString texto = Campo.trimmed();
    if (texto.isEmpty()) {
        Valor = TKVCurrency();
        return true;
    }
    // A comma needs digits on both sides, so ",5", "5," and "1.234,50" are all refused.
    static const QRegularExpression numero(u"^[+-]?[0-9]+(,[0-9]+)?$"_s);
    if (!numero.match(texto).hasMatch())
        return false;
    // DECIMAL(15,2): at most thirteen digits before the comma; more than four
    // decimals add nothing to the two the table keeps.
    QString semSinal = texto;
    if (semSinal.startsWith(u'+') || semSinal.startsWith(u'-'))
        semSinal.remove(0, 1);
    const qsizetype virgula = semSinal.indexOf(u',');
    QString inteiro = virgula < 0 ? semSinal : semSinal.left(virgula);
    // Leading zeros do not count towards the thirteen digits: "00012" counts as two. The loop
    // stops at one digit, so "000" becomes "0".
    while (inteiro.size() > 1 && inteiro.startsWith(u'0'))
        inteiro.remove(0, 1);
    if (inteiro.size() > 13)
        return false;
    QString lido = texto;
    const qsizetype marca = lido.indexOf(u',');
    // Keeps the comma and four decimals: "1,234567" has its comma at index 1, is cut to six
    // characters, "1,2345", and ends as 1.23.
    if (marca >= 0 && lido.size() - marca - 1 > 4)
        lido.truncate(marca + 5);
    TKVCurrency v;
    if (!TKVCurrency::TryParse(lido, v))
        return false;
    Valor = v.RoundTo(2);
    return true;
}

// A text that is not a number comes back merely trimmed, so the caller still has to validate the
// result.
QString TImportaCreditosDebitosCRC::NormalizarRegistro(const QString &Campo)
{
    QString registro = Campo.trimmed();
    if (KVString::IsNumeric(registro) && registro.size() < 6)
        registro = registro.rightJustified(6, u'0');
    return registro;
}

QString TImportaCreditosDebitosCRC::nomeDaContraparte(const QString &registro) const
{
    TKVQueryPtr q = KVData::CreateQuery(u"SELECT NOME FROM TB_OPERADORA WHERE ID_OPERADORA = :PID_OPERADORA"_s);
    q->SetParam(u"PID_OPERADORA"_s, registro);
    q->Open(u"consultar a operadora dos créditos e débitos CRC"_s);
    // An unknown counterpart does not fail the line; its name becomes a reminder such as "012345 -
    // Cadastrar em OPS e Não OPS". With six characters of registration that is 35, within the 60
    // of NOME.
    if (q->Eof())
        return registro + kCrcSemCadastro;
    // NOME holds 60 characters.
    return q->FieldByName(u"NOME"_s).toString().left(60);
}

void TImportaCreditosDebitosCRC::lerLinha(const QStringList &valores, const QString &linha, int numero)
{
    // Returns at once because the checks below index the fields by position; the later faults are
    // gathered and reported together.
    if (valores.size() < kCrcCampos) {
        m_zqImportaErro->AddError(numero,
                                  linha,
                                  u"Linha com quantidade inválida de campos: "_s + QString::number(valores.size()) +
                                      u" deveria ser 10"_s);
        return;
    }
    const QString registro = NormalizarRegistro(valores.at(0));
    QStringList mensagens;
    // GetErrors() below must bring only the message of this line's registration.
    KVValid::ClearErrors();
    if (registro.size() > kTamanhoRegistro)
        mensagens << KVValid::TextoLongo(u"Registro ANS"_s, registro.size(), kTamanhoRegistro);
    else if (!KVValid::ValidRegistroANS(registro))
        mensagens << KVValid::GetErrors() + u": "_s + registro;
    TCreditosDebitosCRCModel model;
    // campo is the field number counted from 1: campo 2 reads valores[1] into VL_CAMPO[0], and
    // campo 10 reads valores[9] into VL_CAMPO[8].
    for (int campo = 2; campo <= kCrcCampos; ++campo) {
        const QString texto = valores.at(campo - 1);
        if (!LerValor(texto, model.VL_CAMPO[size_t(campo - 2)]))
            mensagens << u"Valor Campo"_s + QString::number(campo) + u" inválido: "_s + texto;
    }
    if (mensagens.isEmpty()) {
        // Both sides are already normalized, so "12345" and "012345" in one file count as a
        // repetition. Only accepted lines are compared, as failed ones never reach m_linhas.
        for (const TCreditosDebitosCRCModel &anterior : m_linhas)
            if (anterior.REGISTRO_ANS == registro) {
                mensagens << u"Registro ANS repetido no arquivo: "_s + registro;
                break;
            }
    }
    if (!mensagens.isEmpty()) {
        m_zqImportaErro->AddError(numero, linha, mensagens.join(u'\n'));
        return;
    }
    model.ID_OPERADORA = m_operadoraID;
    model.ID_TRIMESTRE = m_trimestreID;
    model.REGISTRO_ANS = registro;
    model.NOME = nomeDaContraparte(registro);
    m_linhas.push_back(std::move(model));
}

void TImportaCreditosDebitosCRC::gravar() const
{
    // Opened before the delete so that the delete and all inserts stand or fall together; an
    // exception from Save skips the Commit.
    TKVTransaction tx;
    TCreditosDebitosCRCDAO dao;
    dao.DeleteForTrimestre(m_operadoraID, m_trimestreID);
    for (const TCreditosDebitosCRCModel &m : m_linhas) {
        TCreditosDebitosCRCEntity e;
        e.ID_OPERADORA = m.ID_OPERADORA;
        e.ID_TRIMESTRE = m.ID_TRIMESTRE;
        e.REGISTRO_ANS = m.REGISTRO_ANS;
        e.NOME = m.NOME;
        // Amounts are paired by position, so Valores() must list its targets in the order of
        // VL_CAMPO.
        const auto destino = e.Valores();
        for (size_t i = 0; i < m.VL_CAMPO.size(); ++i)
            *destino[i] = m.VL_CAMPO[i];
        dao.Save(e);
    }
    tx.Commit();
}

bool TImportaCreditosDebitosCRC::Executar(const QString &NomeArquivo)
{
    NotifyObservers();
    m_linhas.clear();
    // A fresh list keeps the failures of an earlier run out of this one. It also ends the life of
    // the object that an earlier ImportaErro() reference points to.
    m_zqImportaErro = std::make_unique<TZQImportaErro>();
    const TAvisoAoFim aoFim(*this);
    TKVDelimitedTextFile arquivo(NomeArquivo, TModeFile::tmfOpenRead);
    IniciarLeitura(NomeArquivo, arquivo);
    int lidas = 0;
    while (!arquivo.Eof()) {
        const QString linha = arquivo.ReadLine();
        if (++lidas % 100 == 0) {
            NotifyObservers();
            if (SubjectInfo().UserCanceled)
                return false;
        }
        // Blank lines are skipped here, otherwise they would be reported as having too few fields.
        if (linha.trimmed().isEmpty())
            continue;
        SubjectInfo().Position = arquivo.GetReadParcent();
        lerLinha(arquivo.values, arquivo.Line, arquivo.GetCurrentLineNumber());
    }
    arquivo.Close();
    if (SubjectInfo().UserCanceled || m_zqImportaErro->HasError())
        return false;
    gravar();
    return true;
}
