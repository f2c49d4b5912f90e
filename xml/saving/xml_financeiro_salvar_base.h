#pragma once
// What the savers of filed financial XML of both layouts keep alike: the file's operator
// and quarter, the quadros quarter creation makes, the values not stored, and the steps
// each layout drives with its own tables of names.
#include "periods/creation/foltra_cria_trimestre.h"
#include "xml/saving/xml_financeiro_salvar_lib.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TXMLFinanceiroSalvarBase {
public:
    QString trimestre() const { return m_trimestre; }
    QString Operadora_ID() const { return m_operadoraId; }
    QString Cnpj() const { return m_cnpj; }
    void setCnpj(const QString &value) { m_cnpj = value; }

    // The values of the file this saver could not store, in the file's order.
    const TValoresNaoGravados &NaoGravados() const { return m_naoGravados; }
    // What the user should know of values that were stored: each warning once.
    const TValoresNaoGravados &Avisos() const { return m_avisos; }

protected:
    // tabelasExcluiveis: the tables of the layout whose quarter rows ExcluirTabela may delete.
    TXMLFinanceiroSalvarBase(const QString &operadora, const QString &trimestre, const QStringList &tabelasExcluiveis);
    ~TXMLFinanceiroSalvarBase() = default;

    void ExcluirTabela(const QString &tabela);
    // The statement that sets the columns of the quarter's line found by the key columns.
    XMLFinanceiroSalvarLib::TAtualizaLinhas
    Atualizar(const QString &tabela, const QStringList &colunas, const QStringList &chaves = {}) const;
    // The statement that inserts rows of the quarter, the key column (when given) numbered.
    XMLFinanceiroSalvarLib::TInsereLinhas
    Inserir(const QString &tabela, const QString &colunaId, const QStringList &colunas) const;
    void NaoGravado(const QString &elemento, const QString &motivo) { m_naoGravados.push_back({elemento, motivo}); }
    void Avisar(const QString &elemento, const QString &aviso) { m_avisos.push_back({elemento, aviso}); }
    // The type of asset of an investment of the file (its text) against the list of
    // types, which is read from the reference folder now when its file is there: true
    // when the row may be stored. An empty type and 0 need no list, and a text that is
    // no number is left to the saver's conversion. A type the installed list lacks is
    // listed as not stored. While the list is missing a type is kept in it without a
    // description and the file gets one warning naming the missing list.
    bool TipoBemGravavel(const QString &tipo, const QString &elemento);
    // The chart description of an account: its own, else that of its variant (the account
    // with "0" for its cooperative-act digit) with the digit's suffix; empty without either.
    static QString
    DescricaoConta(const QHash<QString, QString> &plano, const QString &conta, const QString &variante, QChar digito);

    // The cash-flow lines of a file into the quarter's template: by the line's identifier
    // (layout before 2016) or its code (layouts from 2016).
    template <class Lista>
    void GravarFluxoCaixa(const Lista &lista, bool porCodigo2016)
    {
        m_criaTrimestre.CriarFluxoCaixa();
        std::vector<XMLFinanceiroSalvarLib::TLinhaFluxoCaixa> linhas;
        for (const auto &f : lista)
            linhas.push_back({f->Conta, f->Valor});
        XMLFinanceiroSalvarLib::GravarFluxoCaixa(m_operadoraId, m_trimestre, linhas, porCodigo2016);
    }

    // The IN 24 liabilities ageing rows of a file, each in the band faixa gives the code
    // the row carries in its member codigo; a band the quarter lacks is listed as not stored.
    template <class Lista, class Item>
    void GravarPassivoIN24(const Lista &lista, QString Item::*codigo, int (*faixa)(const QString &))
    {
        std::vector<XMLFinanceiroSalvarLib::TPassivoIN24> passivo;
        for (const auto &p : lista) {
            const QString &vencimento = (*p).*codigo;
            passivo.push_back(XMLFinanceiroSalvarLib::PassivoIN24(*p, faixa(vencimento)));
            passivo.back().vencimento = vencimento;
        }
        XMLFinanceiroSalvarLib::GravarIdadeSaldoPassivoIN24(m_operadoraId, m_trimestre, passivo, &m_naoGravados);
    }
    // The total lines of both sides of the quarter's IN 24 ageing.
    void TotalizarIdadeSaldo();

    QString m_trimestre;
    QString m_operadoraId;
    QString m_cnpj;
    TFOLTRACriaTrimestre m_criaTrimestre;
    TValoresNaoGravados m_naoGravados;
    TValoresNaoGravados m_avisos;

private:
    QStringList m_tabelasExcluiveis;
    // The warning of the missing list of types, once read; whether the file got it.
    std::optional<QString> m_avisoTipos;
    bool m_avisouTipos = false;
};
