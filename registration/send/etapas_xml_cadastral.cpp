/*
 * Supplies the steps of a registration filing: validation, generation of the XML and the sender.
 * The constructor only keeps the values; the writer is created anew inside each generation and its
 * text and file name are copied out on success. A failed generation shows the writer's alerts and
 * returns false, leaving the output argument untouched.
 */
#include "registration/send/etapas_xml_cadastral.h"

#include "framework/system/kv_windows.h"
#include "registration/validation/valida_cadastral_execucao.h"
#include "xml/registration/diops_gerar_xml_cadastral.h"

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

TEtapasXMLCadastral::TEtapasXMLCadastral(const QString &trimestre,
                                         const QString &idOperadora,
                                         TDateTime dataAlteracao,
                                         TProgressoValidacao progressoValidacao)
    : m_trimestre(trimestre), m_idOperadora(idOperadora), m_dataAlteracao(dataAlteracao),
      m_progressoValidacao(std::move(progressoValidacao))
{
}

std::optional<TAchadosValidacao> TEtapasXMLCadastral::Validar()
{
    // The callback is handed on as it is, even when empty; the optional result goes back
    // unchanged.
    return TValidaCadastralExecucao::Executar(m_progressoValidacao);
}

bool TEtapasXMLCadastral::Gerar(const TZQPedidoEnvio &pedido,
                                const QString &senha,
                                const TZQSinalOcupado &ocupado,
                                TZQArquivoEnvio &arquivo)
{
    TDIOPSGerarXMLCadastral writer(pedido.PastaRecibo, senha);
    // Must precede GerarXML, which works with the date set here.
    writer.SetDataAlteracao(m_dataAlteracao);
    bool gerado = false;
    {
        // An empty callback, or one that returns null, means generation runs without an observer.
        // The block ends the progress display before any alert box opens.
        const std::unique_ptr<IObserver> progresso = ocupado ? ocupado() : nullptr;
        // Declared after progresso so that it is destroyed first: the observer is still alive
        // while the observation of it ends.
        std::optional<TScopedObserver> observando;
        if (progresso)
            observando.emplace(writer, *progresso);
        gerado = writer.GerarXML();
    }
    if (!gerado) {
        KVWindows::AlertBox(writer.GetAlertList(), u"Erro ao gerar arquivo XML Cadastral"_s);
        return false;
    }
    arquivo.ConteudoXML = writer.GetConteudoStr();
    arquivo.ArquivoXML = writer.ObterNomeArquivoXML();
    return true;
}

TZQRemetenteEnvio TEtapasXMLCadastral::Remetente()
{
    return TZQEnvioXML::RemetenteDoTrimestre(m_trimestre, m_idOperadora);
}
