#pragma once
// The blocks of the financial filing from 2016: given a section, its rows of the
// operator and quarter the caller names are read and their elements appended at the
// generator's cursor. Every element name is the regulator's; amounts, whole numbers and
// months are written by the rules of FormatoXml (formato_xml.h).
#include "framework/data/kv_data_query.h"
#include "framework/files/kv_patterns.h"
#include "framework/system/kv_exception.h"
#include "xml/financial/quadro_diops.h"

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>
#include <vector>

class TXMLGenerator;

// The sections that are one walk over their rows, as table entries (the .cpp file).
namespace GerarXmlQuadro {
struct TFolha;
struct TSecao;
} // namespace GerarXmlQuadro

// A block that cannot be written as the data stand: the generation stops and the
// message reaches the user as an alert. Campo names what the alert is about.
class EGeracaoXMLInterrompida : public EKVError {
public:
    EGeracaoXMLInterrompida(const QString &campo, const QString &message) : EKVError(message), Campo(campo) {}
    QString Campo;
};

// Whose rows the sections read, as the caller tells them: the filing's operator and
// quarter, and the program's current ones, which some sections have always read (the
// generate-and-send window files the current quarter, so there both are the same; a
// caller that files another quarter gets those sections of the current one).
struct TLeituraQuadro {
    QString Operadora;
    QString Trimestre;
    QString OperadoraAtual;
    QString TrimestreAtual;
    // IN 20 is filed for cooperatives only.
    bool Cooperativa = false;
};

class TDIOPSGerarXMLQuadro : public TSubject {
public:
    // The sections read the rows of the operators and quarters of leitura.
    explicit TDIOPSGerarXMLQuadro(TLeituraQuadro leitura) : m_leitura(std::move(leitura)) {}

    void SetTAG(const QString &value) { m_tag = value; }
    const QString &RootNode() const { return FRootNode; }
    void SetRootNode(const QString &value) { FRootNode = value; }

    // Writes the block of the section into xml; a section without a block writes nothing.
    void Execute(TQuadroDIOPS QuadroDIOPS, TXMLGenerator &xml);

    // The quarter's row of the claims provision segregation, stored with zeros first when
    // the quarter has none (the filing always carries it); leitura and inclusao name the
    // reading and the storing in their error messages.
    static TKVQueryPtr
    SegregacaoPESL(const QString &operadora, const QString &trimestre, const QString &leitura, const QString &inclusao);

private:
    QString tag(const QString &name) const { return m_tag + name; }
    // Leaves of the current entry.
    void texto(const QString &elemento, const QString &valor);
    void valor(const QString &elemento, const TKVQuery &q, const QString &coluna);
    void numero(const QString &elemento, const QString &valorFormatado);
    void voltar(const QString &elemento);
    // The leaves of the list from the row, in its order; indices holds the columns of the
    // list, looked up at the statement's first row (empty before it).
    void folhas(const TKVQuery &q, std::initializer_list<GerarXmlQuadro::TFolha> lista, std::vector<int> &indices);
    // A section of the table: its rows read, the block, one entry per row, back to the block.
    void escrever(const GerarXmlQuadro::TSecao &secao);
    // The one entry of the defaults that a section without rows writes, operadora the one it reads.
    void padrao(const GerarXmlQuadro::TSecao &secao, const QString &operadora);
    QString ano() const { return m_leitura.Trimestre.left(4); }

    void balancete();
    void fluxoCaixa();
    void lucroPrejuizo();
    void idadeSaldo();
    void ativoVinculado();
    void coberturaAssistencial();
    void agrupamentoContrato();
    void intercambioEventual();
    void contraprestacaoReceber();
    void contraprestacaoRepassar();
    void contraprestacaoPecuniaria();
    void fundosComuns();
    void segregacaoPESL();
    void saldoPESL();
    void movimentacaoPESL();
    void mesSemMovimento(const QString &elementoMes,
                         const QString &anoMes,
                         const QStringList &codigos,
                         const QString &bloco);
    // The months of a movement: each with its rows of sql (the rows of the months from
    // pPrimeiroMes to pUltimoMes of the movement year pAnoMovimentacaoDIOPS, with the
    // columns AnoMes, Codigo and Valor, in code order), one "prePagamento" per row but those
    // of codigoFora ("" for none); a month without rows has every code at zero.
    void movimentoMensal(const QStringList &meses,
                         const QString &sql,
                         const QString &purpose,
                         const QStringList &codigos,
                         const QString &elementoMes,
                         const QString &bloco,
                         const QString &codigoFora = QString());
    void corresponsabilidadeCedida();
    void contrapEventos2018();
    // The entries "CAMPO<n>" with the columns VL_CAMPO<n>, n from de to ate, under pai.
    void campos(const QString &entrada, const TKVQuery &q, int de, int ate, const QString &pai);
    void creditosDebitosCRC();
    void fundosInvestimentosCRC();
    void inadimplenciaAdmbn();
    void in20();

    TXMLGenerator *m_xml = nullptr;
    TLeituraQuadro m_leitura;
    QString m_tag;
    QString FRootNode = QStringLiteral("financeiro");
};
