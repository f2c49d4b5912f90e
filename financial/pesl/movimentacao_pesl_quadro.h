#pragma once
// The PESL movement (from 2017 the indemnifiable-events movement) of the current
// operator as its window edits it: one line per movement code with one value per
// month of the movement, newest month first; the group totals computed from the
// lines below them; the sign of payments; the automatic formulas of the balances
// while the option is on; every change saved at once. The rows live in the in-memory
// table the movement service fills (Tabela()); Linhas() is a snapshot the grid reads.
#include "financial/quadro_aparencia.h"
#include "framework/data/kv_data_mem_table.h"
#include "framework/system/kv_system_currency.h"
#include "periods/pesl/movimentacao_pesl.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TKVAlertList;

struct TMovimentacaoPESLLinha {
    int codigo = 0;
    QString identificador;
    QString descricao;
    std::vector<std::optional<TKVCurrency>> valores; // month 1 (newest) first
};

class TMovimentacaoPESLQuadro {
public:
    explicit TMovimentacaoPESLQuadro(const QString &trimestre);

    const QString &Trimestre() const { return m_trimestre; }
    // From 201701 the movement of indemnifiable events: no automatic calculation, no
    // validation settings in the window.
    bool De2017() const { return m_trimestre >= QLatin1String("201701"); }
    TMovimentacaoPESL &Movimentacao() { return m_movimentacao; }
    TKVMemTable &Tabela() { return m_tabela; }

    // The caption of the description column: the note on retained taxes up to 201604.
    QString CaptionDescricao() const;
    // The message refusing a start date (empty: accepted): none given, or a month after
    // the last month of the quarter (any day of that month is accepted).
    static QString RecusaDataInicio(const QDate &data, const QString &trimestre);

    // The option of the current row (before 201701 only; "S", "SIM" or "TRUE").
    void LerCalculoAutomatico();
    bool CalculoAutomatico() const { return m_automatico; }
    // Saves the grid, stores the option, builds the grid again and saves what the
    // formulas computed.
    void GravarCalculoAutomatico(bool ligado);

    // Creates the missing month rows, rebuilds the table's fields and lines from what is
    // stored and computes the totals.
    void Montar();
    bool Montado() const { return m_montado; }
    const QStringList &Meses() const { return m_movimentacao.Meses(); }
    const std::vector<TMovimentacaoPESLLinha> &Linhas() const { return m_linhas; }
    // Month position (1 = newest) of a field "valorN" (any case), 0 for another field.
    int MesDoCampo(const QString &campo) const;

    bool PodeEditar(int linha, const QString &campo) const;
    TQuadroAparencia Aparencia(int linha, const QString &campo) const;

    // Stores the typed value in its cell: the sign of payments, the totals (and the
    // formulas) and the save follow. With automatic calculation a value typed in the
    // initial balance of any month but the earliest is dropped silently: false, and
    // nothing changes. A text that is no amount, a cell that takes no input or a failed
    // save raises EKVError; the table is then read again from what is stored.
    bool GravarValor(int linha, const QString &campo, const QString &digitado);
    // Group totals of every month from the lines below them; then, with automatic
    // calculation, the formulas of each month.
    void CalcularTotais();
    // Writes every line of every month back (one transaction).
    void Salvar();
    // Every value 0, then saved.
    void ZerarValores();
    // Replaces the operator's indemnifiable-events movement up to 201612 by the copy of
    // its 2016-layout movement, in one transaction: a failure leaves both as they were.
    // Then builds the grid again.
    void CopiarDadosMovPESL();
    // The checks of the quarters with stored movement up to the quarter's last month
    // against their trial balances; false (nothing added) when no quarter has movement.
    bool ValidarTrimestresAnteriores(TKVAlertList &alertas);

private:
    void lerLinhas();
    bool linhaValida(int linha) const { return linha >= 0 && linha < static_cast<int>(m_linhas.size()); }
    void irPara(int registro);

    QString m_trimestre;
    TMovimentacaoPESL m_movimentacao;
    TKVMemTable m_tabela;
    std::vector<TMovimentacaoPESLLinha> m_linhas;
    bool m_automatico = false;
    bool m_montado = false;
};
