#pragma once
// One group of the current monthly trial balance for its grid: digits, account,
// description and the four amounts; opening, debit and credit take input, and a typed
// value goes through TBalanceteMensalEdicao, whose refusals reach FalhaAoGravar.
#include "financial/ui/quadro_grade_model.h"
#include "monthly/balance/balancete_mensal_edicao.h"

#include <QList>

class TBalanceteMensalGradeModel : public TQuadroGradeModel {
    Q_OBJECT
public:
    TBalanceteMensalGradeModel(const QString &CompetenciaMensalID, QObject *parent = nullptr);

    // Reads the accounts beginning with a digit from primeiro to ultimo.
    void Carregar(QChar primeiro, QChar ultimo);
    // Reads the current group again.
    void Recarregar();
    const QList<TBalanceteMensalLinha> &LinhasDoGrupo() const { return m_linhas; }
    // The row of the account, -1 when the group has none.
    int LinhaDaConta(const QString &conta) const;

protected:
    int Linhas() const override { return static_cast<int>(m_linhas.size()); }
    QString ChaveDaLinha(int linha) const override { return m_linhas[linha].Conta.Conta; }
    QString Texto(int linha, const QString &campo) const override;
    std::optional<TKVCurrency> Valor(int linha, const QString &campo) const override;
    TQuadroAparencia Aparencia(int linha, const QString &campo) const override;
    bool Editavel(int linha, const QString &campo) const override;
    void Gravar(int linha, const QString &campo, const QString &texto) override;
    // What Gravar reads: an empty cell or an amount of TKVCurrency::TryParse.
    QString RecusaDoValor(int linha, const QString &campo, const QString &texto) const override;

private:
    TBalanceteMensalEdicao m_edicao;
    QList<TBalanceteMensalLinha> m_linhas;
    QChar m_primeiro = u'1';
    QChar m_ultimo = u'1';
};
