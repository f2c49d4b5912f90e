#pragma once
// The considerations receivable of one operator and quarter as its window edits them:
// the quarter's lines with the four amounts of each of its three months side by
// side (month 1 the last month), the separator after line 25, which cell takes
// input, and each typed amount saved with the signs and subtotals recomputed.
#include "financial/quadro_aparencia.h"
#include "framework/data/kv_data_mem_table.h"
#include "framework/system/kv_system_currency.h"

#include <QString>
#include <QStringList>
#include <optional>

class TCPReceberQuadro {
public:
    TCPReceberQuadro(const QString &operadora, const QString &trimestre);

    // ContraprestacaoIndividual, ProvisionadoIndividual, ContraprestacaoColetivo,
    // ProvisionadoColetivo: the stored columns, in the window's order.
    static const QStringList &ColunasValor();
    // The in-memory field of a stored column and month (1 to 3): "ContraprestacaoIndividualMes1".
    static QString Campo(const QString &colunaValor, int mes);
    // The code of the separator row, which is never stored.
    static constexpr int CodigoSeparador = 99;

    // The quarter's months, the last first (the months 1, 2 and 3).
    const QStringList &Meses() const { return m_meses; }
    // -1 when the quarter has no header: the grid is empty and nothing is saved.
    int CPReceberID() const { return m_cpReceberID; }

    // Reads the lines and the amounts of the three months.
    void Carregar();
    int Linhas() const { return m_tabela.RecordCount(); }
    int Codigo(int linha) const;
    QString Descricao(int linha) const;
    QString Identificador(int linha) const;
    std::optional<TKVCurrency> Valor(int linha, const QString &campo) const;

    bool PodeEditar(int linha, const QString &campo) const;
    // A month cell of a line that takes input elsewhere but not there shows no value.
    bool Oculta(int linha, const QString &campo) const;
    TQuadroAparencia Aparencia(int linha, const QString &campo) const;

    // Stores the typed amount rounded to the cent, applies the signs and the subtotals
    // to every month and saves the three months in one transaction. A cell that takes
    // no input, a text that is no amount or a database failure raises EKVError; the
    // lines are then read again as stored.
    void GravarValor(int linha, const QString &campo, const QString &digitado);
    // Every amount of every line to 0, saved.
    void ZerarValores();

    // "S" or "N"; empty when the quarter has no header or no answer yet.
    QString ReceitaProRata() const;
    void SalvarReceitaProRata(const QString &valor);

    // The in-memory table (Codigo, Descricao, Identificador and the twelve amounts).
    TKVMemTable &Tabela() { return m_tabela; }

private:
    void irPara(int linha) const;
    void salvar();

    QString m_operadora;
    QString m_trimestre;
    QStringList m_meses;
    int m_cpReceberID = -1;
    mutable TKVMemTable m_tabela;
};
