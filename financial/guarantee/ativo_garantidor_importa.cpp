/*
 * Imports one kind of guarantee asset from a text file or a spreadsheet and replaces the quarter's
 * stored rows only when all lines pass the checks. Execute loads the lines, drops a title line if
 * asked, validates, and then saves within one transaction; a single alert, even a warning,
 * prevents the save. Both sources end as semicolon-separated lines in m_fileContent, with their
 * line numbers in m_numeros at the same index, so the two lists must change together. Validation
 * and save each split the lines again and convert amounts and dates with the same helpers. The
 * investment save also relies on the missing-list notice that validation stores in m_avisoTipos.
 */
#include "financial/guarantee/ativo_garantidor_importa.h"

#include "entities/model/zq_lib.h"
#include "entities/quadros/ativo_imobiliario_entity.h"
#include "entities/quadros/ativo_investimento_entity.h"
#include "entities/reference/tb_tipo_bem_investimento_entity.h"
#include "database/foltra_reference_lists.h"
#include "financial/guarantee/ativo_garantidor_dados.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_lib.h"
#include "framework/files/kv_spreadsheet_reader.h"
#include "framework/files/kv_text_file.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_date.h"
#include "framework/system/kv_system_environment.h"
#include "framework/system/kv_system_strings.h"
#include "periods/import/importa_balancete_valor.h"
#include "framework/validation/kv_valid.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The fields each step reads of a line.
constexpr int kCamposImobiliario = 4;
// The eleven fields up to CNPJ Emissor take part in the checks.
constexpr int kCamposInvestimentoValidar = 11;
// One more than the check reads: Vinculado, the twelfth field, is used by the save alone.
constexpr int kCamposInvestimentoSalvar = 12;
// Columns of a sheet row read into a line.
constexpr int kColunasPlanilha = 13;

QString variavelApp(const QString &nome) { return TKVApplication::GetInstance()->GetVar(nome).toString(); }

// A text field, or null when empty.
QVariant textoOuNulo(const QString &texto)
{
    // The null still carries the text type, so the parameter is a null text and not a value
    // without a type.
    return texto.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(texto);
}

// An unreadable or empty date reaches this point as an invalid QDate and is stored as null.
QVariant dataOuNula(const QDate &data)
{
    return data.isValid() ? QVariant(data) : QVariant(QMetaType(QMetaType::QDate));
}

// "Sim" and "sim" both give "S"; an empty text stays empty.
QString primeiraLetraMaiuscula(const QString &texto) { return KVString::ToUpper(texto.left(1)); }

} // namespace

// Sorts a typed amount into empty, read, ambiguous or invalid. The value counts only when the
// state is Lido, which is why callers go through Numero for the amount and through RecusarValor
// for the message.
TAtivoGarantidorImporta::TValorLido TAtivoGarantidorImporta::LerValor(const QString &Texto)
{
    using TSituacao = TValorLido::TSituacao;
    TValorLido lido;
    QString texto = KVString::Trim(Texto);
    if (texto.isEmpty())
        return lido;
    const bool pontos = texto.contains(u'.');
    const bool virgulas = texto.contains(u',');
    // Only one kind of mark, written more than once, with three digits after
    // each: thousands marks of an integer ("1.234.567", "1,234,567").
    static const QRegularExpression milhares(u"^[^.,]*\\d{1,3}([.,])\\d{3}(\\1\\d{3})+[^.,\\d]*$"_s);
    // The pattern needs at least two groups of three digits, so "1.234.567" becomes "1234567",
    // while "1.500" does not match and goes on to the test for ambiguity. If both marks occur,
    // nothing is removed here.
    if (pontos != virgulas && milhares.match(texto).hasMatch())
        texto.remove(pontos ? u'.' : u',');
    const TValorBalancete v = ImportaBalanceteValor::Ler(texto, QString(), false);
    if (v.Convertido) {
        // "1.500" is ambiguous: one dot, three digits after it and no comma. "1,500" has a comma
        // and counts as read.
        lido.Valor = v.Valor;
        // "1.500": a Brazilian thousands mark or a decimal point.
        lido.Situacao = v.TresDigitosAposSeparador && texto.count(u'.') == 1 && !texto.contains(u',')
                            ? TSituacao::Ambiguo
                            : TSituacao::Lido;
        // The guess is discarded, so that no caller can use it by looking at the value alone.
        if (lido.Situacao == TSituacao::Ambiguo)
            lido.Valor = TKVCurrency();
        return lido;
    }
    // An exponent ("1,5E3") is read as the spreadsheet writes it.
    if (texto.contains(u'E', Qt::CaseInsensitive)) {
        // A result of 0 is not accepted as a reading; like a text that raises EKVError, it falls
        // through to Invalido.
        try {
            const TKVCurrency valor = KVString::ToAmount(texto, 2);
            if (valor != TKVCurrency()) {
                lido.Valor = valor;
                lido.Situacao = TSituacao::Lido;
                return lido;
            }
        } catch (const EKVError &) {
        }
    }
    lido.Situacao = TSituacao::Invalido;
    return lido;
}

TKVCurrency TAtivoGarantidorImporta::Numero(const QString &Texto)
{
    // Ambiguous and invalid texts become 0 here without a word, so a caller that must not lose
    // them also calls RecusarValor on the same text.
    const TValorLido lido = LerValor(Texto);
    return lido.Situacao == TValorLido::TSituacao::Lido ? lido.Valor : TKVCurrency();
}

void TAtivoGarantidorImporta::RecusarTexto(const QString &Campo,
                                           const QString &Texto,
                                           int Tamanho,
                                           QList<QPair<QString, QString>> &Recusas)
{
    // A text of exactly Tamanho characters passes. The field name is kept beside the message
    // because AdicionarAlertas matches on it.
    if (Texto.size() > Tamanho)
        Recusas.append({Campo, KVValid::TextoLongo(Campo, Texto.size(), Tamanho)});
}

void TAtivoGarantidorImporta::RecusarValor(const QString &Campo,
                                           const QString &Texto,
                                           QList<QPair<QString, QString>> &Recusas)
{
    // An empty text is not refused here; whether the amount is required is left to the business
    // rules.
    switch (LerValor(Texto).Situacao) {
    case TValorLido::TSituacao::Invalido:
        Recusas.append({Campo, u"O %1 informado não é um valor válido: \"%2\"."_s.arg(Campo, KVString::Trim(Texto))});
        break;
    case TValorLido::TSituacao::Ambiguo:
        Recusas.append({Campo,
                        u"O %1 informado é ambíguo: em \"%2\" o ponto pode ser separador de milhar ou vírgula "
                        "decimal. Informe o valor com os centavos (por exemplo 1.500,00 ou 1,50)."_s.arg(
                            Campo, KVString::Trim(Texto))});
        break;
    case TValorLido::TSituacao::Vazio:
    case TValorLido::TSituacao::Lido:
        break;
    }
}

TKVCurrency TAtivoGarantidorImporta::Quantidade(const QString &Texto)
{
    // The separators are put right before the reading. A text that still cannot be read gives 0,
    // and that is the quantity the business rules then see.
    return Numero(KVString::CorrigirDecimal(Texto));
}

QDate TAtivoGarantidorImporta::Data(const QString &Texto)
{
    const TDateTime d = KVString::ToDate(Texto);
    // ToDate's 0 is taken as no date and becomes an invalid QDate, which dataOuNula later stores
    // as null.
    return d == 0 ? QDate() : KVDate::ToQDate(d);
}

// Dots are taken as thousands marks, so "1.234" is type 1234. They are removed from a copy, as the
// field itself is const.
int TAtivoGarantidorImporta::TipoBem(const QString &Texto) { return KVString::ToInteger(QString(Texto).remove(u'.')); }

void TAtivoGarantidorImporta::ExcluirDadosTrimestre(const QString &Tabela)
{
    // A table name cannot be bound as a parameter. The SQL therefore gets the spelling of the
    // permitted list and never the caller's text; a name that matches neither table raises an
    // error before anything is deleted.
    QString tabela;
    for (const QString &permitida : {u"Ativo_Imobiliario"_s, u"Ativo_Investimento"_s})
        if (Tabela.compare(permitida, Qt::CaseInsensitive) == 0)
            tabela = permitida;
    if (tabela.isEmpty())
        throw EKVError(u"A tabela \"%1\" não pertence à importação dos ativos garantidores."_s.arg(Tabela));
    TKVQueryPtr q = KVData::CreateQuery(u"Delete from "_s + tabela +
                                        u" where ID_operadora = :pID_Operadora and id_trimestre = :pID_Trimestre"_s);
    // Limits the deletion to the current operator and quarter. SalvarDados has opened the
    // transaction by then, so the old rows are lost only if the new ones are stored.
    q->SetParam(u"pID_Operadora"_s, variavelApp(KVAppVars::IdOperadora));
    q->SetParam(u"pID_Trimestre"_s, variavelApp(KVAppVars::IdTrimestre));
    q->ExecSQL(u"excluir os ativos garantidores do trimestre"_s);
}

// The position moves on at each call, but observers are told once in a hundred: 250 lines give
// notices at 100 and 200, and the caller's closing notice shows the rest. Contador belongs to the
// caller and starts at 0.
void TAtivoGarantidorImporta::AtualizarProgresso(int &Contador)
{
    ++SubjectInfo().Position;
    if (++Contador < 100)
        return;
    Contador = 0;
    NotifyObservers();
}

// Describes the file to the user. The order of the columns is the order in which the validation
// and the save read the fields by index, so a column moved here has to move there as well.
TZQLayoutImportacao TAtivoGarantidorImporta::LayoutArquivo(TTipoAtivo Tipo)
{
    const QString valor = u"valor em reais com os centavos: 1.500,50, 1500,50 ou 1500.50 (\"1.500\" é ambíguo e "
                          "recusado)"_s;
    const QString simNao = u"S ou N (vale a primeira letra: Sim ou Não)"_s;
    const QString data = u"data dd/mm/aaaa ou aaaa-mm-dd"_s;
    const QString observacao = u"Linhas em branco são ignoradas. Uma linha de títulos no início é descartada quando "
                               "\"Primeira linha cabeçalho\" é marcada na pré-visualização. Toda linha é conferida "
                               "antes de gravar: com qualquer erro ou aviso nenhuma linha é gravada; sem eles, os "
                               "ativos desse tipo no trimestre são substituídos pelos do arquivo."_s;
    TZQLayoutImportacao layout;
    layout.Observacao = observacao;
    // The four real-estate columns are fields 0 to 3 of a line.
    if (Tipo == TTipoAtivo::taImobiliario) {
        layout.Nome = u"Ativo Imobiliário"_s;
        layout.Linha = u"uma linha por imóvel"_s;
        layout.Colunas = {{u"RGI"_s, u"número do registro geral do imóvel (até 50 caracteres)"_s, u"123456"_s},
                          {u"Rede Própria"_s, simNao, u"S"_s},
                          {u"Assistencial"_s, simNao, u"N"_s},
                          {u"Valor Contábil"_s, valor, u"1500,50"_s}};
        return layout;
    }
    layout.Nome = u"Ativo Investimento"_s;
    layout.Linha = u"uma linha por ativo"_s;
    const QString codigo = u"letras de A a Z, números, \"_\" e \".\", sem espaços"_s;
    // The twelve investment columns are fields 0 to 11; the last, Vinculado, is the one the
    // validation does not ask for.
    layout.Colunas = {
        {u"Custódia"_s, u"CBLC, CETIP, SELIC ou OUTROS"_s, u"SELIC"_s},
        {u"Código Ativo"_s, codigo + u"; até 20 caracteres a partir de 2016"_s, u"LTN2025"_s},
        {u"Data Emissão"_s, data, u"01/01/2020"_s},
        {u"Data Vencimento"_s, data, u"01/01/2025"_s},
        {u"Tipo Outros"_s, u"só com a custódia OUTROS: "_s + codigo + u"; até 20 caracteres"_s, QString()},
        {u"Tipo do Bem"_s,
         u"número inteiro da tabela de tipos de bem de investimento; vazio com a custódia OUTROS"_s,
         u"5"_s},
        {u"Preço Unitário"_s, valor, u"1000,00"_s},
        {u"Quantidade"_s, u"número; o último ponto ou vírgula separa os decimais"_s, u"10"_s},
        {u"Valor Contábil"_s, valor + u"; igual a quantidade x preço unitário"_s, u"10000,00"_s},
        {u"Nome Emissor"_s, u"texto de até 60 caracteres (não vai no XML)"_s, u"EMISSOR DE TESTE"_s},
        {u"CNPJ Emissor"_s, u"14 dígitos, sem pontos, barra ou traço"_s, u"11222333000181"_s},
        {u"Vinculado"_s, simNao + u" (não vai no XML)"_s, u"S"_s}};
    return layout;
}

QString TAtivoGarantidorImporta::RecusaQuadro(TTipoAtivo Tipo)
{
    // An empty result means that the import may go on. Quarters compare as text: "201704" is
    // accepted for investments and "201801" is refused, while real estate passes in any quarter.
    const QString trimestre = variavelApp(KVAppVars::IdTrimestre);
    if (Tipo != TTipoAtivo::taInvestimento || trimestre < u"201801"_s)
        return QString();
    return u"A ANS retirou o preenchimento do quadro de Ativos Garantidores de Investimento a partir do trimestre "
           "2018/01: o trimestre %1/%2 não tem esse quadro, e nenhum ativo de investimento é importado nele. Nesse "
           "trimestre são importados apenas os Ativos Imobiliários."_s.arg(trimestre.left(4), trimestre.mid(4));
}

bool TAtivoGarantidorImporta::Execute(const QString &NomeArquivo, TTipoArquivo TipoArquivo)
{
    // Refused before the file is opened and before the results of an earlier run are cleared.
    if (const QString recusa = RecusaQuadro(TipoAtivo); !recusa.isEmpty())
        throw EKVError(recusa);
    SubjectInfo().Position = 0;
    NotifyObservers();
    // The object can run several imports; without this, lines and alerts of the previous one would
    // be mixed into the new one.
    m_fileContent.clear();
    m_numeros.clear();
    m_alertList.Clear();
    m_avisos.clear();
    m_avisoTipos.clear();
    bool carregou = false;
    switch (TipoArquivo) {
    case TTipoArquivo::tpArqCSV:
        carregou = CarregarArquivoTexto(NomeArquivo);
        break;
    case TTipoArquivo::tpArqExcel:
        carregou = CarregarArquivoExcel(NomeArquivo);
        break;
    default:
        return false;
    }
    // A file without any line stops here, before the save could delete the stored assets; the
    // result is still that of the loading.
    if (!carregou || m_fileContent.isEmpty())
        return carregou;
    // The list has at least one line at this point, so removing the first is allowed. Its number
    // goes too, or later messages would name the wrong line.
    if (PrimeiraLinhaCabecalho) {
        m_fileContent.removeFirst();
        m_numeros.removeFirst();
    }
    if (ValidarDados()) {
        SalvarDados();
        return true;
    }
    // The callback is optional. Without it the alerts stay in m_alertList and the caller learns of
    // the refusal from the false result.
    if (MostrarAlertas)
        MostrarAlertas(LayoutImportacao, m_alertList);
    return false;
}

bool TAtivoGarantidorImporta::CarregarArquivoTexto(const QString &NomeArquivo)
{
    TKVDelimitedTextFile arquivo(NomeArquivo, TModeFile::tmfOpenRead);
    arquivo.Delimiter = u';';
    // The lines are kept whole at this stage; Campos splits them later, for the check and again
    // for the save.
    arquivo.AutomaticFillFields = false;
    arquivo.SkipBlankLines = true;
    if (!arquivo.Open())
        throw EKVError(u"Não foi possível abrir o arquivo \"%1\"."_s.arg(NomeArquivo));
    int contador = 0;
    while (!arquivo.Eof()) {
        const QString linha = arquivo.ReadLine();
        // Also passes over lines that hold nothing but blanks.
        if (!KVString::Trim(linha).isEmpty()) {
            m_fileContent << linha;
            // The reader's own line number is kept because skipped lines would otherwise shift the
            // numbers shown in messages.
            m_numeros << arquivo.GetCurrentLineNumber();
        }
        AtualizarProgresso(contador);
    }
    arquivo.Close();
    return true;
}

bool TAtivoGarantidorImporta::CarregarArquivoExcel(const QString &NomeArquivo)
{
    SubjectInfo().VarText = u"Carregando Arquivo"_s;
    NotifyObservers();
    m_fileContent.clear();
    m_numeros.clear();
    // Outside the try block below: an error in opening or reading the workbook reaches the caller
    // as it is, without a row number.
    const QList<TKVSheetRow> linhas = KVSpreadsheet::ReadFirstSheet(NomeArquivo);
    int contador = 0;
    for (int r = 0; r < linhas.size(); ++r) {
        try {
            const TKVSheetRow &linha = linhas.at(r);
            QString texto;
            bool temCelula = false;
            // Builds the line a text file would hold. Columns 1 to 11 add their semicolon even
            // when empty, so later fields keep their place: a row with only "A" in column 0 and
            // "C" in column 2 becomes "A;;C" followed by nine semicolons, twelve fields in all.
            // Column 12 adds a semicolon only when it is filled.
            for (int c = 0; c < kColunasPlanilha; ++c) {
                const bool existe = c < linha.size() && !linha.at(c).IsEmpty();
                if (existe) {
                    if (c > 0)
                        texto += u';';
                    texto += linha.at(c).Text();
                    temCelula = true;
                } else if (c >= 1 && c <= 11) {
                    texto += u';';
                }
                AtualizarProgresso(contador);
            }
            // An empty row is passed over like a blank line of a text file;
            // the rows below it are read.
            if (temCelula) {
                m_fileContent << texto;
                // Sheet rows are counted from 1, empty ones included, so the number is the one the
                // user sees in the spreadsheet.
                m_numeros << r + 1;
            }
        } catch (const std::exception &e) {
            throw EKVError(u"Linha:"_s + QString::number(r) + KVEnvironment::NewLine() + KVEnvironment::NewLine() +
                           QString::fromUtf8(e.what()));
        }
    }
    return true;
}

int TAtivoGarantidorImporta::NumeroDaLinha(int Indice) const
{
    // The position in the list differs from the line number once a title line is dropped or blank
    // lines are skipped; messages need the latter.
    return Indice < m_numeros.size() ? m_numeros.at(Indice) : Indice + 1;
}

QStringList TAtivoGarantidorImporta::Campos(int Indice, int Minimo) const
{
    QStringList campos;
    KVString::Split(m_fileContent.at(Indice), campos, u';');
    // Lines with more fields than needed are accepted and the extra ones ignored. A shorter line
    // raises an error instead of an alert, which ends the import at once; it also lets callers
    // index the fields up to Minimo without a check.
    if (campos.size() < Minimo)
        throw EKVError(u"A linha %1 do arquivo tem %2 campo(s); o layout pede %3."_s.arg(NumeroDaLinha(Indice))
                           .arg(campos.size())
                           .arg(Minimo));
    return campos;
}

bool TAtivoGarantidorImporta::ValidarDados()
{
    SubjectInfo().Position = 0;
    SubjectInfo().Max = int(m_fileContent.size());
    SubjectInfo().VarText = u"Validando Dados"_s;
    NotifyObservers();
    if (TipoAtivo == TTipoAtivo::taImobiliario)
        ValidarImobiliario();
    else
        ValidarInvestimento();
    NotifyObservers();
    // Counts alerts of any type, so a warning blocks the save as an error does.
    return m_alertList.Count() == 0;
}

template <class TAtivo>
void TAtivoGarantidorImporta::ConferirLinha(int Indice, TAtivo &Ativo, const QList<QPair<QString, QString>> &Recusas)
{
    // One entity serves all lines, so the alerts of the line before have to go first, or they
    // would be reported again for this one.
    Ativo.BLL().GetAlertList().Clear();
    // IsValid stands first so that it runs even when the line already has refusals; the user then
    // gets both kinds of message together.
    if (!Ativo.BLL().IsValid(Ativo.Model(), false) || !Recusas.isEmpty()) {
        // The file's line number is put in front of the fields, as in "7;123456;S;N;1500,50", so
        // that the list of alerts can show where the problem is.
        m_conteudo = QString::number(NumeroDaLinha(Indice)) + u';' + m_fileContent.at(Indice);
        AdicionarAlertas(Ativo.BLL().GetAlertList(), Recusas);
    }
}

void TAtivoGarantidorImporta::AdicionarAlertas(const TKVAlertList &Alertas,
                                               const QList<QPair<QString, QString>> &Recusas)
{
    // An unreadable amount reaches the rules as 0, and they may then report it as not informed.
    // That alert is dropped when the field has a refusal, so "abc" gives just the message that it
    // is no valid value. The match is on the whole sentence, so the field names passed to the
    // refusals must equal those in the rules' texts.
    const auto recusado = [&Recusas](const QString &texto) {
        for (const auto &[campo, mensagem] : Recusas)
            if (texto == u"O %1 não foi informado."_s.arg(campo))
                return true;
        return false;
    };
    for (const auto &a : Alertas.GetAlertList()) {
        if (recusado(a->Text))
            continue;
        // A new alert is built because the source list is const and belongs to the entity, whose
        // list is emptied for the next line; the new one also carries the line's content.
        auto alerta = std::make_unique<TKVAlert>(a->AlertType, a->Text);
        alerta->AlertID = a->AlertID;
        alerta->Field = a->Field;
        alerta->Solution = a->Solution;
        alerta->Content = m_conteudo;
        m_alertList.AddAlert(std::move(alerta));
    }
    for (const auto &[campo, mensagem] : Recusas) {
        auto alerta = std::make_unique<TKVAlert>(TAlertType::atError, mensagem);
        alerta->Content = m_conteudo;
        m_alertList.AddAlert(std::move(alerta));
    }
}

void TAtivoGarantidorImporta::ValidarImobiliario()
{
    TAtivo_Imobiliario ativo;
    int contador = 0;
    for (int i = 0; i < m_fileContent.size(); ++i) {
        AtualizarProgresso(contador);
        const QStringList campos = Campos(i, kCamposImobiliario);
        TAtivo_ImobiliarioModel &m = ativo.Model();
        // The model is shared by all lines; clearing it keeps values of the previous line out of
        // this check.
        m.Clear();
        m.SetValue(u"id_operadora"_s, variavelApp(KVAppVars::IdOperadora));
        m.SetValue(u"id_trimestre"_s, variavelApp(KVAppVars::IdTrimestre));
        m.SetValue(u"id_rgi"_s, campos.at(0));
        m.SetValue(u"rede_propria"_s, primeiraLetraMaiuscula(campos.at(1)));
        m.SetValue(u"Assistencial"_s, campos.at(2).left(1));
        m.SetValue(u"valor_contabil"_s, Numero(campos.at(3)));
        QList<QPair<QString, QString>> recusas;
        RecusarTexto(u"RGI"_s, campos.at(0), 50, recusas);
        // Tells the user about an amount that Numero has just turned into 0 in the model.
        RecusarValor(u"Valor Contábil"_s, campos.at(3), recusas);
        ConferirLinha(i, ativo, recusas);
    }
}

void TAtivoGarantidorImporta::ValidarInvestimento()
{
    TAtivo_Investimento ativo;
    // The check and the save read the same list: loaded now when its file is there.
    m_avisoTipos = AtivoGarantidorDados::AvisoListaTiposAusente();
    TTB_Tipo_Bem_InvestimentoDAL tipos;
    int contador = 0;
    for (int i = 0; i < m_fileContent.size(); ++i) {
        AtualizarProgresso(contador);
        const QStringList c = Campos(i, kCamposInvestimentoValidar);
        TAtivo_InvestimentoModel &m = ativo.Model();
        m.Clear();
        m.SetValue(u"id_operadora"_s, variavelApp(KVAppVars::IdOperadora));
        m.SetValue(u"id_trimestre"_s, variavelApp(KVAppVars::IdTrimestre));
        m.SetValue(u"id_tipo_custodia"_s, c.at(0));
        m.SetValue(u"codigo_ativo"_s, c.at(1));
        m.SetValue(u"data_emissao"_s, Data(c.at(2)));
        m.SetValue(u"data_vencimento"_s, Data(c.at(3)));
        m.SetValue(u"tipo"_s, c.at(4));
        // An empty type is converted the same way as a typed one here; the save treats it
        // separately and stores null.
        m.SetValue(u"id_tipo_bem_investimento"_s, TipoBem(c.at(5)));
        m.SetValue(u"preco_unitario"_s, Numero(c.at(6)));
        m.SetValue(u"quantidade"_s, Quantidade(c.at(7)));
        m.SetValue(u"valor_contabil"_s, Numero(c.at(8)));
        m.SetValue(u"Emissor"_s, c.at(9));
        m.SetValue(u"CNPJEmissor"_s, c.at(10));
        QList<QPair<QString, QString>> recusas;
        // Stored as the file holds them: a longer text is refused, never cut.
        RecusarTexto(u"Tipo de Custódia"_s, c.at(0), 6, recusas);
        RecusarTexto(u"Código do Ativo"_s, c.at(1), 50, recusas);
        RecusarTexto(u"Tipo Outros"_s, c.at(4), 20, recusas);
        RecusarTexto(u"Emissor"_s, c.at(9), 60, recusas);
        RecusarTexto(u"CNPJ do Emissor"_s, c.at(10), 14, recusas);
        RecusarValor(u"Preço Unitário"_s, c.at(6), recusas);
        RecusarValor(u"Valor Contábil"_s, c.at(8), recusas);
        // A type the installed list lacks could not be stored; without the list it is kept.
        const int tipo = TipoBem(c.at(5));
        // With the list installed, a type other than 0 has to be in it. While the list is missing
        // only a negative number is refused, so type 7 passes then and is kept by the save. Type 0
        // is left to the business rules in both cases.
        if (m_avisoTipos.isEmpty() ? tipo != 0 && !tipos.TemTipo(tipo) : tipo < 0)
            recusas.append({u"Tipo do Bem"_s,
                            u"O código do Tipo do Bem informado não existe."_s + KVEnvironment::NewLine() +
                                u"Informado: "_s + QString::number(tipo)});
        ConferirLinha(i, ativo, recusas);
    }
}

void TAtivoGarantidorImporta::SalvarDados()
{
    // Checks nothing itself; Execute calls it only after ValidarDados has returned true.
    SubjectInfo().Position = 0;
    SubjectInfo().Max = int(m_fileContent.size()) - 1;
    NotifyObservers();
    // The deletion and every insertion stand or fall together.
    TKVTransaction transacao;
    if (TipoAtivo == TTipoAtivo::taImobiliario)
        SalvarImobiliario();
    else
        SalvarInvestimento();
    // An error in any line leaves this method before the commit, so the quarter keeps the assets
    // it had.
    transacao.Commit();
    NotifyObservers();
}

void TAtivoGarantidorImporta::SalvarImobiliario()
{
    SubjectInfo().VarText = u"Salvando Dados..."_s;
    // Comes before the insertions, so the file replaces the quarter's assets and is not added to
    // them.
    ExcluirDadosTrimestre(u"Ativo_Imobiliario"_s);
    // One statement is reused for all lines. Each pass has to set all parameters, nulls included,
    // or a value of the previous line could be stored again.
    TKVQueryPtr ins = KVData::CreateQuery(
        u"insert into Ativo_Imobiliario (id_operadora, id_trimestre, ID_RGI, Rede_Propria, Assistencial, "
        u"Valor_contabil) "
        "values (:pid_operadora, :pid_trimestre, :pid_rgi, :prede_propria, :passistencial, :pvalor_contabil)"_s);
    int contador = 0;
    for (int i = 0; i < m_fileContent.size(); ++i) {
        const QStringList c = Campos(i, kCamposImobiliario);
        TZQLib::AtribuiOperadoraTrimestre(*ins);
        ins->SetParam(u"pid_rgi"_s, c.at(0));
        ins->SetParam(u"prede_propria"_s, textoOuNulo(primeiraLetraMaiuscula(c.at(1))));
        ins->SetParam(u"passistencial"_s, textoOuNulo(primeiraLetraMaiuscula(c.at(2))));
        // The check has already refused ambiguous and invalid texts, so a 0 here comes from the
        // file and not from a failed reading.
        ins->SetParam(u"pvalor_contabil"_s, Numero(c.at(3)).ToDecimalText(2));
        ins->ExecSQL(u"incluir o ativo imobiliário da linha %1"_s.arg(NumeroDaLinha(i)));
        AtualizarProgresso(contador);
    }
}

void TAtivoGarantidorImporta::SalvarInvestimento()
{
    SubjectInfo().VarText = u"Salvando Dados"_s;
    NotifyObservers();
    ExcluirDadosTrimestre(u"Ativo_Investimento"_s);
    TKVQueryPtr ins = KVData::CreateQuery(
        u"insert into Ativo_Investimento (Ativo_InvestimentoID, id_operadora, id_trimestre, ID_Tipo_Custodia, "
        u"Codigo_Ativo, "
        "Data_Emissao, Data_Vencimento, tipo, ID_Tipo_Bem_Investimento, preco_unitario, quantidade, Valor_Contabil, "
        "Emissor, "
        "CNPJEmissor, Vinculado) values (:pid, :pid_operadora, :pid_trimestre, :pcustodia, :pcodigo, :pemissao, "
        ":pvencimento, "
        ":ptipo, :ptipo_bem, :ppreco, :pquantidade, :pvalor, :pemissor, :pcnpj, :pvinculado)"_s);
    int contador = 0;
    bool guardouTipos = false;
    for (int i = 0; i < m_fileContent.size(); ++i) {
        const QStringList c = Campos(i, kCamposInvestimentoSalvar);
        TZQLib::AtribuiOperadoraTrimestre(*ins);
        // The file has no key column, so each line takes the next value of the sequence.
        ins->SetParam(u"pid"_s, TZQLib::GetSYSSequence(u"Ativo_Investimento"_s));
        ins->SetParam(u"pcustodia"_s, textoOuNulo(c.at(0)));
        ins->SetParam(u"pcodigo"_s, textoOuNulo(c.at(1)));
        ins->SetParam(u"pemissao"_s, dataOuNula(Data(c.at(2))));
        ins->SetParam(u"pvencimento"_s, dataOuNula(Data(c.at(3))));
        ins->SetParam(u"ptipo"_s, textoOuNulo(c.at(4)));
        // An empty field is stored as null, whereas a typed "0" is stored as the number 0.
        ins->SetParam(u"ptipo_bem"_s,
                      c.at(5).isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(TipoBem(c.at(5))));
        // While the list is missing, the code is entered in it before the row that refers to it,
        // within the same transaction. Empty fields and 0 add nothing to the list.
        if (!m_avisoTipos.isEmpty() && !c.at(5).isEmpty() && TipoBem(c.at(5)) > 0) {
            FOLTRAReferenceLists::GuardarCodigoSemLista(u"TB_TIPO_BEM_INVESTIMENTO"_s,
                                                        QString::number(TipoBem(c.at(5))));
            guardouTipos = true;
        }
        // Amounts are bound as decimal text with two places, not as floating-point numbers, so the
        // cents stay exact.
        ins->SetParam(u"ppreco"_s, Numero(c.at(6)).ToDecimalText(2));
        ins->SetParam(u"pquantidade"_s, Quantidade(c.at(7)).ToDecimalText(2));
        ins->SetParam(u"pvalor"_s, Numero(c.at(8)).ToDecimalText(2));
        ins->SetParam(u"pemissor"_s, textoOuNulo(c.at(9)));
        ins->SetParam(u"pcnpj"_s, textoOuNulo(c.at(10)));
        ins->SetParam(u"pvinculado"_s, textoOuNulo(primeiraLetraMaiuscula(c.at(11))));
        ins->ExecSQL(u"incluir o ativo de investimento da linha %1"_s.arg(NumeroDaLinha(i)));
        AtualizarProgresso(contador);
    }
    // One notice covers the whole import, however many types were kept. It goes to m_avisos and
    // not to the alerts, because the import has succeeded and the alerts are what stops one.
    if (guardouTipos)
        m_avisos << AtivoGarantidorDados::AvisoTiposSemLista(m_avisoTipos);
}
