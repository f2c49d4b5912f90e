package teste.diops.cliente;

import java.io.File;

// Stand-in of the current client: records the call; the user name picks the answer.
public class DiopsFinanceiroClientJNI extends DiopsFinanceiroClient {
    public String enviar(String arquivo, String usuario, String senha) {
        teste.diops.comum.Registro.anotar("enviar", arquivo, usuario, senha, "construido=" + construido,
                "existe=" + new File(arquivo).isFile());
        if (usuario.equals("excecao"))
            throw new IllegalStateException("falha simulada");
        if (usuario.equals("semprotocolo"))
            return "Arquivo rejeitado: layout inválido";
        if (usuario.equals("nulo"))
            return null;
        return "Arquivo recebido com sucesso. Protocolo 20240001";
    }
}
