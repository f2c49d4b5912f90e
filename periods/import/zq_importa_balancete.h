#pragma once
// The trial-balance import engine: holds one trial balance of one operator and
// period in the work table BalanceteTMP and runs five passes over it. Pass 1
// reads a file (text, workbook or filed XML), pass 2 checks the accounts against
// the chart of accounts of the period, pass 3 the account structure, the
// cooperative 7th digit and the signs, pass 4 the balance equations and the sums
// of the synthetic accounts, pass 5 replaces the stored trial balance, all of it
// or nothing. CarregarBalanceteTMPComBalancete fills the work table from the
// stored quarter instead of a file, so that passes 2 to 5 check it again.
//
// Each pass returns false when the user cancelled through an observer, true when
// it ran to its end; AlertList then holds what it found (after passes 1, 3 and 4
// errors that stop the import; after pass 2 accounts that pass 3 drops).
#include "framework/data/kv_data_query.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/files/kv_patterns.h"
#include "framework/files/kv_types.h"
#include "framework/system/kv_system_currency.h"

#include <QHash>
#include <functional>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

enum class TNormativaBalancete { nbIndefinido, IN09, IN24, IN36, IN46, RN290, RN322, RN390 };

// Which edition runs the engine: the quarterly trial balance (table Balancete) or
// the monthly one (table balancete_mensal).
enum class TEdicaoBalancete { Trimestral, Mensal };

// What one import reads and which checks it runs.
struct TOpcoesImportaBalancete {
    QString NomeArquivo{};
    TTipoArquivo TipoArquivoBalancete = TTipoArquivo::tpArqCSV;
    bool PrimeiraLinhaCabecalho = false;
    // Pass 1 drops the zeros on the right of an account down to the chart's account.
    bool ZerosDireita = false;
    // Pass 5 stores the chart's description of an account instead of the file's.
    bool SubstituirDEscricao = false;
    bool ValidarSinal = false;
    bool NaoValidar7oDig = true;
    TEdicaoBalancete ZQAppKey = TEdicaoBalancete::Trimestral;
};

class TZQImportaBalancete : public TSubject {
public:
    // Observer tags: ten times the pass at its start, plus 1 at its end, plus 2 when
    // it ended with its error alert.
    static constexpr int TagInicio(int passo) { return passo * 10; }
    static constexpr int TagFim(int passo) { return passo * 10 + 1; }
    static constexpr int TagErro(int passo) { return passo * 10 + 2; }

    // competencia: a quarter YYYYQQ, or a month YYYYMM in the monthly edition.
    TZQImportaBalancete(const QString &Competencia,
                        const QString &OperadoraID,
                        const TOpcoesImportaBalancete &opcoes = {});

    const TOpcoesImportaBalancete &Opcoes() const { return m_opcoes; }

    bool HasError() const { return m_hasError; }
    TKVAlertList &AlertList() { return m_alertList; }
    const TKVAlertList &AlertList() const { return m_alertList; }

    bool Passo1();
    bool Passo2();
    bool Passo3();
    bool Passo4();
    bool Passo5();
    bool CarregarBalanceteTMPComBalancete();

    // While the chart in force of the period has no accounts (its file is not in the
    // reference folder), the checks against the chart are passed over and this is the
    // one warning that says so; empty when the chart is installed.
    QString AvisoPlano() const { return m_avisoPlano; }
    // The part of that warning that names the chart's missing file (the same text the
    // default trial balance gives), so that it is told once per run; empty likewise.
    QString PlanoAusente() const { return m_planoAusente; }
    bool SemPlano() const { return m_semPlano; }

    QString Competencia() const { return m_competencia; }
    QString OperadoraID() const { return m_operadoraID; }
    TNormativaBalancete Normativa() const { return m_normativa; }

    static TNormativaBalancete NormativaDoPeriodo(const QString &periodo);

    // The lines of the file that pass 3 will leave out of the import, in file
    // order ("Linha 7, conta 1211" or "Linha 3" for a line that could not be
    // read); empty when every line stays. Read between passes 2 and 3.
    QStringList LinhasDeixadasDeFora() const;

    // The notice that names the empty rows pass 1 passed over (those before the last row
    // with content), empty when there were none; the run goes on past them.
    QString AvisoLinhasVazias() const { return m_avisoLinhasVazias; }
    static QString TextoAvisoLinhasVazias(const QList<int> &linhas);
    // After pass 5: how many of the stored rows got their description cut to the 100
    // characters the table's rule allows, and the sentence that says so (empty for none).
    int DescricoesCortadas() const { return m_descricoesCortadas; }
    static QString TextoAvisoDescricoesCortadas(int quantidade);
    // What the message that ends a completed import says besides its success: the empty
    // rows left out and the descriptions shortened, each once.
    QStringList AvisosDaImportacao() const;
    // A description field as the line format keeps it: every ';' removed, blanks trimmed,
    // cut to 100 characters (cortada tells whether it was). From a delimited text file
    // (origem tpArqCSV) the apostrophe the program's CSV export puts before a text a
    // spreadsheet would take as a formula, or before one that starts with an apostrophe
    // ("'=..." for "=...", "''x" for "'x"), is taken back; a workbook cell or an XML
    // value never carries it and is taken as it is.
    static QString DescricaoLida(const QString &campo, TTipoArquivo origem, bool *cortada = nullptr);

    // The alert texts that end passes 2 and 1, 3, 4.
    static QString TextoAlertaLivreUtilizacao();
    // Pass 2's alert when pass 1 listed lines of the file it could not take as they stand.
    static QString TextoAlertaLinhasDoArquivo();
    static QString TextoAlertaErro() { return QStringLiteral("Erro"); }

private:
    struct TContaPlano {
        QString Descricao;
        QString Sinal;
    };
    struct TLinhaTMP {
        qint64 ID = 0;
        QString Conta;
        QString Descricao;
        TKVCurrency SaldoInicial, Debito, Credito, SaldoFinal;
        QString TipoAlerta;
        QString DescricaoErro;
        bool Alterada = false;
        // Pass 1 cut the file's description to the table's 100 characters.
        bool DescricaoCortada = false;
    };

    void carregarPlano();
    bool noPlano(const QString &conta) const { return m_plano.contains(conta); }
    // An account the chart would refuse; never while the chart is not installed.
    bool foraDoPlano(const QString &conta) const { return !m_semPlano && !m_plano.contains(conta); }
    QString descricaoPadrao(const QString &conta) const;
    QString id() const { return m_operadoraID + m_competencia; }

    // Rows of the operator and period, ordered by account: read from the work table once,
    // then kept in step with it by the passes (the windows that run the engine are modal,
    // so nothing else writes the table meanwhile).
    std::vector<TLinhaTMP> &linhasTMP();
    std::vector<TLinhaTMP> lerLinhas();
    void ordenar(std::vector<TLinhaTMP> &linhas);
    // Writes the rows marked since the last call, in one transaction.
    void gravarMarcas(std::vector<TLinhaTMP> &linhas);
    // Collects the rows of the work table that a committed emptying deleted.
    void recolherSubstituidas();
    // Pass 5: the rows of the operator and period in the work table; their copy into the
    // stored trial balance by statements over ranges of their keys; the same row by row,
    // naming a row that fails. Both false when the user cancelled.
    qint64 linhasNaTabelaDeTrabalho() const;
    bool copiarDaTabelaDeTrabalho(const std::vector<TLinhaTMP> &linhas, bool mensal);
    bool gravarLinhaALinha(const std::vector<TLinhaTMP> &linhas, bool mensal);
    // Deletes from the work table the rows of linhas that carry a finding.
    void apagarMarcadas(const std::vector<TLinhaTMP> &linhas);
    // The flag routine: the kind, the message appended with a line break, one error counted.
    void marcar(TLinhaTMP &linha, const QString &tipo, const QString &mensagem);
    void marcarErro(TLinhaTMP &linha, const QString &mensagem) { marcar(linha, QStringLiteral("E"), mensagem); }
    void notificar(int tag);
    bool cancelado();
    // Every cada rows: the row's index to the observers and their answer; false when the user cancelled.
    bool progresso(size_t indice, size_t cada);
    void iniciarPasso(int passo);
    void terminarPasso(int passo, const QString &textoAlerta, bool comTagErro);

    // Pass 2: conferir on each row but the file's own lines, with progress; the checks
    // of one row under the current and under the earlier charts of accounts.
    void passo2Contas(std::vector<TLinhaTMP> &linhas, const std::function<void(TLinhaTMP &)> &conferir);
    void passo2Atual(TLinhaTMP &l);
    void passo2Anterior(TLinhaTMP &l);
    bool passo3Atual(std::vector<TLinhaTMP> &linhas);
    bool passo3Anterior(std::vector<TLinhaTMP> &linhas);

    // The 7th-digit rule for cooperatives and its message.
    bool setimoDigitoValido(const QString &conta) const;
    QString mensagemCooperativa() const;
    QString modalidade();
    // A statement on the trial balance the import writes: the monthly period's (sqlMensal,
    // bound :pID) or the operator's quarter's (sqlTrimestral, bound :pID_Operadora and
    // :pID_Trimestre).
    TKVQueryPtr consultaDoDestino(bool mensal, const QString &sqlMensal, const QString &sqlTrimestral) const;
    // "Sugestão de Contas: ..." for an account the chart lacks; empty when none.
    QString sugestoes(const QString &conta) const;
    void conferirSinal(TLinhaTMP &linha, const QString &contaPlano, bool saldoInicial, bool textoSimples);
    bool produto(const QString &conta) const { return m_prefixosProduto.contains(conta.left(3)); }

    TOpcoesImportaBalancete m_opcoes;
    QString m_competencia;
    QString m_operadoraID;
    TNormativaBalancete m_normativa = TNormativaBalancete::nbIndefinido;
    QString m_planoContaID;
    QString m_avisoPlano;
    QString m_planoAusente;
    QString m_avisoLinhasVazias;
    int m_descricoesCortadas = 0;
    bool m_semPlano = false;
    QHash<QString, TContaPlano> m_plano;
    QHash<qsizetype, QStringList> m_contasPorTamanho; // the chart's accounts by length, each list ordered
    QStringList m_prefixosProduto;
    int m_erros = 0;
    bool m_hasError = false;
    TKVAlertList m_alertList;
    // Synthetic account -> sums of pass 4; kept for the engine's life.
    struct TSomas {
        TKVCurrency SaldoInicial, Debito, Credito, SaldoFinal;
    };
    QHash<QString, TSomas> m_somas;
    std::vector<TLinhaTMP> m_linhas;
    bool m_linhasLidas = false;
};
