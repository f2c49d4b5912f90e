/*
 * Turns the rows of a text file or a worksheet into registers and writes them over the current
 * period's cash flow. Both import methods empty the register list, send each row through lerLinha
 * and call SaveRegisters last, so a row that raises stops the import before the database is
 * touched. The header option has to be set before either import method runs.
 */
#include "monthly/cash_flow/fluxo_caixa_mensal_importa_service.h"

#include "framework/data/kv_data.h"
#include "framework/files/kv_spreadsheet_reader.h"
#include "framework/files/kv_text_file.h"
#include "framework/system/kv_exception.h"
#include "monthly/period/competencia_mensal_dao.h"
#include "monthly/cash_flow/fluxo_caixa_mensal_dao.h"
#include "monthly/cash_flow/fluxo_caixa_mensal_layout.h"
#include "periods/import/importa_balancete_valor.h"

#include <QFileInfo>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kCrLf = u"\r\n"_s;

TKVCurrency lerValorFluxo(const QString &campo)
{
    const QString texto = campo.trimmed();
    // A blank field gives the default currency value instead of an error.
    if (texto.isEmpty())
        return {};
    const TValorBalancete v = ImportaBalanceteValor::Ler(texto, QString(), false);
    if (!v.Convertido)
        throw EKVError(u"\"%1\" não é um valor válido"_s.arg(campo));
    return v.Valor;
}

} // namespace

TFluxoCaixaMensalImportaService::TFluxoCaixaMensalImportaService(const QString &FileName) : m_fileName(FileName)
{
    if (FileName.trimmed().isEmpty())
        throw EKVError(u"Informe o nome do arquivo a ser importado."_s);
    if (!QFileInfo(FileName).isFile())
        throw EKVError(u"O arquivo \""_s + FileName + u"\" não foi encontrado."_s);
}

void TFluxoCaixaMensalImportaService::lerLinha(const QStringList &campos, const QString &linha, int numero)
{
    // An empty worksheet row is padded to the three columns of the layout and joined as ";;", so
    // it is dropped here, before the code and value are looked at.
    if (linha.trimmed() == u";;"_s)
        return;
    const int quantidade = FluxoCaixaMensalLayout::Layout().QuantidadeCampos();
    if (campos.size() != quantidade)
        throw EKVError(u"Linha "_s + QString::number(numero) + u" com formato inválido, deveria conter "_s +
                       QString::number(quantidade) + u" campos e contém "_s + QString::number(campos.size()) + kCrLf +
                       linha);
    try {
        QString codigo = campos.at(0);
        // A byte order mark at the start of the text would make the first character a non-digit,
        // and the first data line would be skipped without a message.
        codigo.remove(QChar(0xFEFF));
        // Titles and notes are skipped here, as is "1010" for its four characters; a total such as
        // "100" passes and is refused by CodigoPermitido below.
        if (codigo.isEmpty() || !(codigo.at(0) >= u'0' && codigo.at(0) <= u'9') || codigo.size() > 3)
            return;
        const TKVCurrency valor = lerValorFluxo(campos.at(2));
        if (!FluxoCaixaMensalLayout::CodigoPermitido(codigo))
            throw EKVError(u"Código "_s + codigo + u" é inválido"_s);
        m_registers.append({codigo, campos.at(1), valor});
    } catch (const std::exception &e) {
        // Wraps the value and code errors raised above with the line number and content; the
        // field-count error is raised outside the try and already carries both.
        throw EKVError(u"Erro no formato de dados, verifique o formato correto conforme o Layout."_s + kCrLf +
                       u"Linha: "_s + QString::number(numero) + kCrLf + u"Conteúdo: "_s + linha + kCrLf + u"Erro: "_s +
                       QString::fromUtf8(e.what()));
    }
}

void TFluxoCaixaMensalImportaService::ImportCsvFile()
{
    m_registers.clear();
    TKVDelimitedTextFile arquivo(m_fileName, TModeFile::tmfOpenRead);
    arquivo.Delimiter = u';';
    arquivo.SkipBlankLines = true;
    arquivo.FirstLineIsHeader = m_firstLineHeader;
    if (!arquivo.Open())
        throw EKVError(u"O arquivo \""_s + m_fileName + u"\" não pôde ser aberto."_s);
    while (!arquivo.Eof()) {
        const QString linha = arquivo.ReadLine();
        // A line that comes back blank ends the reading, so lerLinha sees only lines with text.
        if (linha.trimmed().isEmpty())
            break;
        lerLinha(arquivo.values, linha, arquivo.GetCurrentLineNumber());
    }
    arquivo.Close();
    SaveRegisters();
}

void TFluxoCaixaMensalImportaService::ImportExcelFile()
{
    m_registers.clear();
    const QList<TKVSheetRow> linhas = KVSpreadsheet::ReadFirstSheet(m_fileName);
    for (int i = m_firstLineHeader ? 1 : 0; i < linhas.size(); ++i) {
        // The columns up to the last one with a value count as fields, as in the text file.
        qsizetype usadas = linhas[i].size();
        // Trailing empty cells are dropped, but the loop below still runs to the layout's count:
        // code and description with no value give three fields, while a filled fourth column gives
        // four and raises.
        while (usadas > 0 && linhas[i][usadas - 1].IsEmpty())
            --usadas;
        QStringList campos;
        for (qsizetype c = 0; c < std::max<qsizetype>(usadas, FluxoCaixaMensalLayout::Layout().QuantidadeCampos()); ++c)
            campos << KVSpreadsheet::CellText(linhas[i], static_cast<int>(c));
        lerLinha(campos, campos.join(u';'), i + 1);
    }
    SaveRegisters();
}

void TFluxoCaixaMensalImportaService::SaveRegisters()
{
    const QString id = TCompetenciaMensalDAO::CompetenciaAtual();
    TFluxoCaixaMensalDAO dao;
    TKVTransaction tx;
    // Zeroing first leaves at zero the lines the file does not mention.
    dao.ZerarValores(id);
    for (const TRegisterDto &r : m_registers)
        dao.UpdateValor(id, r.Codigo, r.Valor);
    // The totals come after the updates because they depend on the new values, and before the
    // commit so that both are stored together.
    dao.RecalcularTotais(id);
    tx.Commit();
}
