#pragma once
// The marking of the operator's municipalities of activity, state by state, over the
// operator dialog's two lists: the municipalities of activity and the per-state counts.
// Every mark changes the caller's lists at once; the caller stores them only when the
// marking was confirmed.
#include "registration/operator/operadora_gravacao.h"

#include <QString>
#include <vector>

// One state: its position (its picture), code, name, how many municipalities it has
// and in how many the operator acts.
struct TUFAtuacao {
    int Imagem = 0;
    QString id_uf;
    QString NomeUF;
    int total_municipio = 0;
    int total_atuacao = 0;
};

// One municipality of the current state.
struct TMunicipioMarcavel {
    QString atuando; // "Sim" or "Não"
    QString id_uf;
    QString descricao;
    int id_municipio = 0;
};

class TRegiaoAtuacao {
public:
    // The states in code order with their counts for the given municipalities.
    static std::vector<TUFAtuacao> CarregarUFs(const std::vector<TMunicipioAtuacao> &municipios);

    // The lists stay the caller's and must outlive this object.
    TRegiaoAtuacao(std::vector<TMunicipioAtuacao> &municipios, std::vector<TUFAtuacao> &ufs);

    // Loads the municipalities of the state at that position (all "Não", then the
    // marked ones "Sim") and keeps the filter.
    void Carrega_Municipio(int linhaUF);
    int LinhaUF() const { return m_linhaUF; }
    // The municipalities shown: all, or only the marked ones.
    std::vector<const TMunicipioMarcavel *> Mostrados() const;
    void SetSomenteAtuando(bool somente) { m_somenteAtuando = somente; }
    bool SomenteAtuando() const { return m_somenteAtuando; }

    // Marks or unmarks one municipality of the current state.
    void Marcar(int id_municipio, bool atuando);
    // Every municipality shown takes cAcao ("Sim" or "Não").
    void Marca(const QString &cAcao);
    // Removes every municipality of every state and reloads the current state.
    void Zerar();
    // The position among the shown municipalities of the first whose name begins with
    // texto (letter case ignored); -1 when none.
    int Localizar(const QString &texto) const;
    // The region code of the marked municipalities.
    int CalcularRegiao() const;

private:
    void Atualiza_Dados(int id_municipio, const QString &cAtua);
    std::vector<TMunicipioAtuacao> &m_municipios;
    std::vector<TUFAtuacao> &m_ufs;
    std::vector<TMunicipioMarcavel> m_atual;
    int m_linhaUF = -1;
    bool m_somenteAtuando = false;
};
