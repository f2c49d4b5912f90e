#pragma once
// The current operator's answers that steer the checks of the PESL movement against
// the trial balance (its MovPESLValidacao row, shared by all its quarters), as the
// settings dialog edits them: the row is opened (and created empty when missing), the
// answers change in memory, and they are stored only when every one is given.
#include <QString>
#include <QStringList>
#include <array>

class TMovPESLValidacaoParametros {
public:
    enum Coluna { Modalidade, Cobertura, RessarcimentoSUS, OutrasFormasPagamento, OutrasRecCop };
    static constexpr int Colunas = 5;
    // Column names in the order above.
    static const std::array<QString, Colunas> &NomesDasColunas();

    // Reads the operator's row, appending one with the next key and empty answers when
    // there is none; the row is then being edited.
    void Abrir();
    bool Editando() const { return m_editando; }
    // Drops the changes; the row is no longer being edited.
    void Cancelar();

    const QString &Valor(Coluna coluna) const { return m_valores[size_t(coluna)]; }
    void SetValor(Coluna coluna, const QString &valor) { m_valores[size_t(coluna)] = valor.trimmed(); }
    bool Completo() const;

    // "Todos os campos devem ser preenchidos" when an answer is missing (nothing
    // stored); empty when stored or when the row is not being edited.
    QString Gravar();
    // The regulator's defaults stored for the operator, read again; editing goes on.
    void RestaurarPadrao();

    // The event accounts of the trial balance the checks use for that coverage (plan
    // case 0, pricing "PRE", the current quarter, type "E").
    static QStringList ContasDaCobertura(const QString &cobertura);

private:
    void ler();
    qint64 m_id = 0;
    std::array<QString, Colunas> m_valores;
    bool m_editando = false;
};
