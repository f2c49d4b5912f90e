#pragma once
// The import of the current operator's guarantee assets of one kind (real estate or
// investments) from a ';'-delimited text file or the first sheet of a workbook. Every
// line is checked with the asset's business rule; only when no line has an alert are
// the quarter's rows of that kind replaced by the file's lines, in one transaction.
#include "framework/data/kv_windows_alert_list.h"
#include "framework/files/kv_patterns.h"
#include "framework/files/kv_types.h"
#include "framework/files/zq_layout_importacao.h"
#include "framework/system/kv_system_currency.h"

#include <QString>
#include <QStringList>
#include <functional>

enum class TTipoAtivo { taImobiliario, taInvestimento };

class TAtivoGarantidorImporta : public TSubject {
public:
    // Shows the alerts of a refused file (the import's layout text and its alert list).
    using TMostrarAlertas = std::function<void(const QString &LayoutImportacao, const TKVAlertList &Alertas)>;

    TAtivoGarantidorImporta() = default;

    // Imports the file. True when it was imported, or when it held no line at all;
    // false for a kind of file that is neither text nor workbook, or when any line had
    // an alert (shown through MostrarAlertas; nothing in the database changed).
    // Errors of reading, of the spreadsheet reader and of the database reach the caller;
    // a failure while saving leaves the quarter's rows as they were. Investments of a
    // quarter from 201801, which has no such quadro, raise at once (RecusaQuadro).
    bool Execute(const QString &NomeArquivo, TTipoArquivo TipoArquivo);

    // The file of that kind as this import reads it: its columns in order, their
    // formats and an example line (the layout window shows it).
    static TZQLayoutImportacao LayoutArquivo(TTipoAtivo Tipo);
    // Why the current quarter takes no file of that kind: from 201801 the regulator
    // no longer asks for investment guarantee assets. Empty when it takes one.
    static QString RecusaQuadro(TTipoAtivo Tipo);
    // What the last import stored and the user should know, once: while the list of
    // types of asset is missing, that the file's types were kept without description.
    const QStringList &Avisos() const { return m_avisos; }

    bool PrimeiraLinhaCabecalho = false;
    QString LayoutImportacao;
    TTipoAtivo TipoAtivo = TTipoAtivo::taImobiliario;
    TMostrarAlertas MostrarAlertas;

    // The data lines of the last file read and the alerts of its check. An alert's
    // Content is the line's number in the file (the header line and blank lines
    // counted, as an editor numbers them; the sheet's row for a workbook), ';', and
    // the line as it stands.
    const QStringList &FileContent() const { return m_fileContent; }
    // The number in the file of each line of FileContent.
    const QList<int> &NumerosDasLinhas() const { return m_numeros; }
    const TKVAlertList &AlertList() const { return m_alertList; }

    // How an amount field of the file reads.
    struct TValorLido {
        enum class TSituacao { Vazio, Lido, Invalido, Ambiguo };
        TSituacao Situacao = TSituacao::Vazio;
        TKVCurrency Valor;
    };
    // An amount as the trial-balance import reads it: Brazilian or international
    // separators ("1.500,50", "1,500.50", "1500.50"), sign in parentheses or
    // trailing, "R$", two decimals kept (cut). A run of thousands marks alone
    // ("1.234.567") is an integer. A single '.' followed by exactly three digits
    // ("1.500") could be a thousands mark or a decimal point: ambiguous.
    static TValorLido LerValor(const QString &Texto);
    // The amount LerValor reads; 0 when empty, not valid or ambiguous.
    static TKVCurrency Numero(const QString &Texto);
    // The last '.' or ',' is the decimal mark: "1.000,5", "1,000.5" and "1000.5" give 1000.50.
    static TKVCurrency Quantidade(const QString &Texto);
    // dd/mm/yyyy or yyyy-mm-dd; a null date when empty or unreadable.
    static QDate Data(const QString &Texto);
    // Every "." removed, then an integer; 0 when empty or unreadable.
    static int TipoBem(const QString &Texto);

    // Deletes the current operator's quarter rows of one of the two tables of this
    // import (Ativo_Imobiliario or Ativo_Investimento); any other name is refused.
    static void ExcluirDadosTrimestre(const QString &Tabela);

private:
    bool CarregarArquivoTexto(const QString &NomeArquivo);
    bool CarregarArquivoExcel(const QString &NomeArquivo);
    bool ValidarDados();
    void ValidarImobiliario();
    void ValidarInvestimento();
    // Checks the asset model of file line Indice with its business rule; when a rule
    // fails or a field's text was refused (Recusas), adds the alerts under the line.
    template <class TAtivo>
    void ConferirLinha(int Indice, TAtivo &Ativo, const QList<QPair<QString, QString>> &Recusas);
    // Copies the business rule's alerts; the rule's "not informed" alert of a
    // field whose text was refused gives way to the refusal, given by Recusas.
    void AdicionarAlertas(const TKVAlertList &Alertas, const QList<QPair<QString, QString>> &Recusas = {});
    // The refusal of an amount field's text (campo, message), when it is refused.
    static void RecusarValor(const QString &Campo, const QString &Texto, QList<QPair<QString, QString>> &Recusas);
    // Refuses a text longer than its column by the field's name; it is never cut.
    static void
    RecusarTexto(const QString &Campo, const QString &Texto, int Tamanho, QList<QPair<QString, QString>> &Recusas);
    void SalvarDados();
    void SalvarImobiliario();
    void SalvarInvestimento();
    void AtualizarProgresso(int &Contador);
    // The fields of line Indice (0-based); raises when it has fewer than Minimo.
    QStringList Campos(int Indice, int Minimo) const;
    int NumeroDaLinha(int Indice) const;

    QStringList m_fileContent;
    QList<int> m_numeros;
    TKVAlertList m_alertList;
    QString m_conteudo;
    QStringList m_avisos;
    // While the list of types of asset is missing, its warning: the types of the file
    // are then kept in the list when the lines are saved.
    QString m_avisoTipos;
};
