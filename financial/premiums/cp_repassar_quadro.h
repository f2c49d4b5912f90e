#pragma once
// The considerations to pass on of one operator and quarter as its window edits them:
// the five lines and "TOTAL" of the pass-on service, which cell takes input, and each
// typed amount saved with the total recomputed.
#include "financial/premiums/cp_repassar.h"
#include "financial/quadro_aparencia.h"
#include "framework/data/kv_data_mem_table.h"
#include "framework/system/kv_system_currency.h"

#include <optional>

class TCPRepassarQuadro {
public:
    TCPRepassarQuadro(const QString &operadora, const QString &trimestre);

    // descricao, valorMes1, valorMes2, valorMes3 (the last month first).
    static const QStringList &Campos();
    QStringList Meses() const { return m_servico.Meses(); }

    void Carregar();
    int Linhas() const { return m_tabela.RecordCount(); }
    QString Descricao(int linha) const;
    QString Identificador(int linha) const;
    std::optional<TKVCurrency> Valor(int linha, const QString &campo) const;
    bool Total(int linha) const;

    bool PodeEditar(int linha, const QString &campo) const;
    TQuadroAparencia Aparencia(int linha, const QString &campo) const;
    // Stores the typed amount rounded to the cent, totals and saves. A cell that takes
    // no input, a text that is no amount or a database failure raises EKVError; the
    // lines are then read again as stored.
    void GravarValor(int linha, const QString &campo, const QString &digitado);

private:
    void irPara(int linha) const;

    mutable TKVMemTable m_tabela;
    TCPRepassar m_servico;
};
