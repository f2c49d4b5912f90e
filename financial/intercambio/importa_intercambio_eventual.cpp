/*
 * Turns a delimited text file into rows of m_vTable and, when no row has an error, writes them
 * over the quarter's rows in the database. Importar drives the run: it hands each line to validar,
 * which checks it, looks the operator up, then drops it, merges it into an earlier row or passes
 * it to adicionar to be counted and stored. gravar runs last, after the file is closed, and relies
 * on those checks. The public options must be set before Importar; the counters and VTable hold
 * the outcome afterwards.
 */
#include "financial/intercambio/importa_intercambio_eventual.h"

#include "entities/reference/tb_operadora_entity.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/files/kv_text_file.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/validation/kv_valid.h"

using namespace Qt::StringLiterals;

namespace {

// "dd/MM/yyyy" strictly, from 1900 on.
QDate lerVencimento(const QString &texto)
{
    const QDate d = QDate::fromString(KVString::Trim(texto), u"dd/MM/yyyy"_s);
    // A failed check comes back as a null QDate, which validar reports: 31/12/1899 is refused,
    // 01/01/1900 passes.
    return d.isValid() && d.year() >= 1900 ? d : QDate();
}

// The balance cut to two decimals; false when the text is no amount.
bool lerSaldoEventual(const QString &texto, TKVCurrency &saldo)
{
    QString t = KVString::StringValueParser(texto);
    const qsizetype virgula = t.indexOf(u',');
    // Keeps the comma and two digits, cutting instead of rounding: "1234,5678" has its comma at 4,
    // so left(7) gives "1234,56". "0,009" becomes "0,00" and then fails the above-zero check in
    // validar.
    if (virgula >= 0)
        t = t.left(virgula + 3);
    return TKVCurrency::TryParse(t, saldo);
}

} // namespace

bool TImportaIntercambioEventual::Importar(const QString &NomeArquivo)
{
    m_nomeArquivo = NomeArquivo;
    m_qtdErros = m_qtdReceber = m_qtdPagar = 0;
    m_vTable.clear();
    // Position is fed with a percentage below, hence 100.
    SubjectInfo().Max = 100;
    {
        // Declared outside the try because the catch still asks it for the line number.
        TKVDelimitedTextFile arquivo(NomeArquivo, TModeFile::tmfOpenRead);
        arquivo.SkipBlankLines = true;
        arquivo.FirstLineIsHeader = PrimeiraLinhaCabecalho;
        arquivo.FieldsCount = 5;
        try {
            if (!arquivo.Open())
                throw EKVError(u"Não foi possível abrir o arquivo."_s);
            while (!arquivo.Eof()) {
                const QString linha = arquivo.ReadLine();
                // An empty last line ends the loop here; passed on, it could count as an error and
                // block the saving.
                if (linha.isEmpty() && arquivo.Eof())
                    break;
                SubjectInfo().Position = arquivo.GetReadParcent();
                NotifyObservers();
                validar(arquivo.GetCurrentLineNumber(), linha, arquivo.values);
            }
            arquivo.Close();
        } catch (const std::exception &e) {
            // Failures of the register lookup inside validar also arrive here, so they too name
            // the file and line.
            throw EKVError(u"Ocorreu um erro durante a leitura do arquivo.\n\r"_s + NomeArquivo + u"\nLinha: "_s +
                           QString::number(arquivo.GetCurrentLineNumber()) + u"\n"_s + QString::fromUtf8(e.what()));
        }
    }
    // One bad row leaves the database as it was.
    if (m_qtdErros == 0)
        gravar();
    // True does not mean saved: QtdErros tells whether gravar ran.
    return true;
}

void TImportaIntercambioEventual::validar(int numero, const QString &linha, const QStringList &campos)
{
    TIntercambioLinhaImportada r;
    // Counts as an error until the end of the method settles it; the early exit below depends on
    // this.
    r.Status = 1;
    r.Linha = numero;
    r.Linha_Arquivo = linha;
    // Must come before the at() calls, which need all five fields. Later checks do not stop at the
    // first problem, so one line can report several.
    if (campos.size() != 5) {
        r.Erro << u"Linha "_s + QString::number(numero) +
                      u": o layout da linha está incorreto, deve possuir 5 campos."
                      u" Campos encontrados: "_s +
                      QString::number(campos.size());
        adicionar(r);
        return;
    }
    const QString codigo = campos.at(0);
    if (!KVString::IsNumeric(codigo) || codigo.contains(u' '))
        r.Erro << u"Código da Operadora ou CNJP deve possuir apenas caracteres numéricos. Informado "_s + codigo;
    // Length decides which check applies, so a code of 7 digits gets the length message alone.
    if (codigo.size() != 6 && codigo.size() != 14)
        r.Erro << u"Código da Operadora tem que ter 6 (se código) ou 14 (se CNPJ) digitos. Informado "_s + codigo;
    else if (codigo.size() == 6 && !TZQLib::RegistroANSValidar(codigo))
        r.Erro << u"O registro ANS informado é inválido. Informado "_s +
                      KVString::ApplyEditMask(codigo, u"#####-#;1; "_s);
    else if (codigo.size() == 14 && !KVValid::ValidCNPJ(codigo, true))
        r.Erro << u"O CNPJ informado é inválido. Informado "_s + KVString::FormatMask(codigo, TFormatMask::fmCNPJ);
    const QString cobertura = campos.at(1);
    // Compared exactly: "h" or "H " is an error, whereas the direction below is trimmed and
    // upper-cased, so " ar " passes.
    if (cobertura != u"H"_s && cobertura != u"O"_s)
        r.Erro << u"O Tipo de Cobertura deve ser H ou O."_s;
    if (!lerSaldoEventual(campos.at(2), r.Saldo)) {
        r.Erro << u"O saldo informado é inválido. Informado: "_s + campos.at(2);
        r.Saldo = TKVCurrency();
    } else if (r.Saldo <= TKVCurrency() && r.Erro.isEmpty()) {
        // Reported only if the code and cover raised no error before it.
        r.Erro << u"O Valor do Saldo deve ser maior que 0 (zero). Informado: "_s + campos.at(2);
    }
    r.DataVencimento = lerVencimento(campos.at(3));
    if (!r.DataVencimento.isValid())
        r.Erro << u"A data informada é inválida. "_s + campos.at(3);
    const QString tipo = KVString::ToUpper(KVString::Trim(campos.at(4)));
    if (tipo != u"AR"_s && tipo != u"AP"_s)
        r.Erro << u"O tipo do Intercâmbio deve ser AR (A Receber) ou AP (A Pagar). Informado: "_s +
                      KVString::ToUpper(campos.at(4));

    if (codigo.size() > 6)
        r.cnpj = codigo;
    // Holds the code as typed, even a CNPJ, until the lookup replaces it; rows with errors keep
    // it.
    r.Id_operadora = codigo;
    r.TipoCobertura = KVString::ToUpper(cobertura);
    r.Tipo = tipo;
    // Lines of the unwanted direction vanish here with their errors, uncounted and before any
    // database read. Set at most one option: with both, AR and AP lines are all dropped.
    if ((ImportarReceber && tipo == u"AP"_s) || (ImportarPagar && tipo == u"AR"_s))
        return;
    if (r.Erro.isEmpty()) {
        TTB_Operadora registro;
        if (codigo.size() == 6)
            registro.DAL().LoadByOperadoraID(registro.Model(), codigo);
        else
            registro.DAL().LoadByCNPJ(registro.Model(), codigo);
        // Two empty fields are read as "not found", which is why each line starts with a fresh
        // registro.
        if (KVString::Empty(registro.Model().AsString(u"cpf_cnpj"_s)) &&
            KVString::Empty(registro.Model().AsString(u"Id_operadora"_s))) {
            r.Erro << u"Instituição não está cadastrada para Intercâmbio."_s;
        } else {
            // Takes the registration from the register, so a line giving the CNPJ and another
            // giving the six digits of the same operator match in the search below.
            r.Id_operadora = registro.Model().AsString(u"Id_operadora"_s);
            r.cnpj = registro.Model().AsString(u"cpf_cnpj"_s);
            r.Nome = registro.Model().AsString(u"Nome"_s);
            if (KVString::Empty(r.Id_operadora))
                r.Erro << u"Só é possível fazer Intercâmbio Eventual com Operadoras."_s;
        }
    }
    // Same operator, direction and due date make a duplicate. The cover is not compared: an "O"
    // line joins an earlier "H" row, which keeps its "H".
    for (TIntercambioLinhaImportada &anterior : m_vTable) {
        if (anterior.Id_operadora != r.Id_operadora || anterior.Tipo != r.Tipo ||
            anterior.DataVencimento != r.DataVencimento)
            continue;
        if (TotalizarAutomatico) {
            anterior.Saldo += r.Saldo;
            if (r.Erro.isEmpty())
                return;
        } else {
            r.Erro << u"Lançamento em duplicidade, já consta na linha \""_s + QString::number(anterior.Linha) +
                          u"\", corrija ou habilite a opção de somar automático."_s;
        }
        break;
    }
    // Set after the duplicate search, which may add an error.
    r.Status = r.Erro.isEmpty() ? 0 : 1;
    adicionar(r);
}

void TImportaIntercambioEventual::adicionar(TIntercambioLinhaImportada r)
{
    // Masked only on the way into the table; matching and saving use Id_operadora, so the mask
    // does not affect them.
    if (!r.cnpj.isEmpty())
        r.cnpj = KVString::FormatMask(r.cnpj, TFormatMask::fmCNPJ);
    m_qtdErros += r.Status == 1;
    if (r.Tipo == u"AR"_s)
        ++m_qtdReceber;
    else
        ++m_qtdPagar;
    m_vTable.push_back(std::move(r));
}

void TImportaIntercambioEventual::gravar()
{
    // Lives outside the try for the error message; it is still 0 if the delete fails.
    int linha = 0;
    try {
        TKVTransaction transacao;
        TKVQueryPtr excluir = KVData::CreateQuery();
        // Only the receivable and payable rows come from the file: the rows to be
        // billed stay whatever the options.
        excluir->SQL << u"delete from intercambio_eventual where id_operadora = :pid_operadora"
                        u" and id_trimestre = :pid_trimestre"_s;
        // The directions deleted must be those validar let through, otherwise old rows would
        // remain beside the new ones or be lost without replacement.
        if (ImportarReceber)
            excluir->SQL << u" and tipo = 'R'"_s;
        else if (ImportarPagar)
            excluir->SQL << u" and tipo = 'P'"_s;
        else
            excluir->SQL << u" and tipo in ('R', 'P')"_s;
        TZQLib::AtribuiOperadoraTrimestre(*excluir);
        excluir->ExecSQL(u"excluir o intercâmbio eventual do trimestre"_s);
        TKVQueryPtr inserir = KVData::CreateQuery(
            u"insert into intercambio_eventual (id_operadora, id_trimestre, tipo, tipocobertura, registrooperadora,"
            u" saldointercambio, datavencimento) values (:pid_operadora, :pid_trimestre, :ptipo, :pcobertura,"
            u" :pregistro, :psaldo, :pvencimento)"_s);
        for (const TIntercambioLinhaImportada &r : m_vTable) {
            linha = r.Linha;
            TZQLib::AtribuiOperadoraTrimestre(*inserir);
            // The file's AR and AP become the table's R and P; other values were stopped as
            // errors.
            inserir->SetParam(u"ptipo"_s, r.Tipo == u"AP"_s ? u"P"_s : u"R"_s);
            inserir->SetParam(u"pcobertura"_s, r.TipoCobertura);
            inserir->SetParam(u"pregistro"_s, r.Id_operadora);
            inserir->SetParam(u"psaldo"_s, r.Saldo.ToDecimalText(2));
            inserir->SetParam(u"pvencimento"_s, r.DataVencimento);
            inserir->ExecSQL(u"gravar o intercâmbio eventual importado"_s);
            NotifyObservers();
        }
        // Reached only after every insert succeeded; an exception skips it.
        transacao.Commit();
    } catch (const std::exception &e) {
        throw EKVError(u"Ocorreu um erro durante a gravação do arquivo. \nLinha: "_s + QString::number(linha) +
                       u"\n"_s + QString::fromUtf8(e.what()));
    }
}
