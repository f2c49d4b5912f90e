import java.lang.reflect.Constructor;
import java.lang.reflect.Method;

// Entry class of the older client route. The program allocates it without
// running a constructor and sets "pacote" (the client's package, slash
// separated) before the first call; the client's SendXML is reached by
// reflection, so this class builds without the client's archives.
public class JNIMain {
    static String pacote = "";

    private Object sendXml;

    public JNIMain(String ignorado) {
        sendXml = null;
    }

    private static Class<?> classe() throws ClassNotFoundException {
        String p = pacote == null ? "" : pacote.replace('/', '.');
        return Class.forName(p.isEmpty() ? "SendXML" : p + ".SendXML");
    }

    private static Method metodo(Class<?> c, String nome, int parametros) throws NoSuchMethodException {
        for (Method m : c.getMethods())
            if (m.getName().equals(nome) && m.getParameterCount() == parametros)
                return m;
        throw new NoSuchMethodException(c.getName() + "." + nome);
    }

    private static Object novo(String path, String senha) throws Exception {
        Constructor<?> k = classe().getConstructor(String.class, String.class);
        return k.newInstance(path, senha);
    }

    public void configProxy(String proxyHost, String proxyPort, String proxyUser, String proxyPassword, String quinto)
            throws Exception {
        sendXml = novo(null, quinto);
        metodo(sendXml.getClass(), "ConfigProxy", 4).invoke(sendXml, proxyHost, proxyPort, proxyUser, proxyPassword);
    }

    public String send(String path, String file, String tipo, String senha) throws Exception {
        if (sendXml == null) {
            sendXml = novo(path, senha);
        } else {
            metodo(sendXml.getClass(), "setPath", 1).invoke(sendXml, path);
            metodo(sendXml.getClass(), "setSenha", 1).invoke(sendXml, senha);
        }
        Class<?> c = sendXml.getClass();
        Object objeto;
        if ("Cadastral".equalsIgnoreCase(tipo))
            objeto = metodo(c, "xmlToObjectCadastral", 1).invoke(sendXml, file);
        else if ("Financeiro".equalsIgnoreCase(tipo))
            objeto = metodo(c, "xmlToObjectFinanceiro", 1).invoke(sendXml, file);
        else
            return "Tipo de servico inexistente.";
        return (String) metodo(c, "sendObject", 2).invoke(sendXml, objeto, tipo);
    }

    public static void main(String[] args) throws Exception {
        if (args.length < 4) {
            System.out.println("uso: JNIMain <pasta do recibo> <arquivo> <tipo> <senha>");
            return;
        }
        System.out.println(new JNIMain(null).send(args[0], args[1], args[2], args[3]));
    }
}
